import QtQuick

// One map tile over the base picture, drawn one pixel wider and taller than
// its place so that neighbouring tiles leave no seam. Positions are picture
// pixels of the map; the view window and the area it is drawn into come from
// the map that holds the tile.
Image {
    id: tile
    property string image
    property real tile_size: 0
    property real map_x: 0
    property real map_y: 0
    // The shown window of the map (picture pixels) and the area it fills.
    property real view_left: 0
    property real view_top: 0
    property real view_span_x: 1
    property real view_span_y: 1
    property real area_width: 0
    property real area_height: 0

    x: (map_x - view_left) / view_span_x * area_width
    y: (map_y - view_top) / view_span_y * area_height
    width: tile_size / view_span_x * area_width + 1
    height: tile_size / view_span_y * area_height + 1
    source: image
    // Decoded once at its own size; a moving view only scales the texture.
    fillMode: Image.Stretch
    smooth: true
    Accessible.role: Accessible.Graphic
}
