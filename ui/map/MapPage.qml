import QtQuick
import Morkalin.Bridge
import Morkalin.Items
import Morkalin.Ui

// The live map page: the map area on the left (picture and marker layers,
// pins, the picked point, the four view buttons) and the 300 px side panel
// on the right. The view itself lives in the bridge, so a page built anew
// opens on the same window; the page keeps only the press state of a drag.
Item {
    id: page
    objectName: "MapPage"

    implicitWidth: 354
    implicitHeight: 90

    readonly property real area_width: Math.max(0, width - 354)
    readonly property real area_height: Math.max(0, height - 40)
    readonly property rect view: MapRules.view_window(AppBridge.map_w, AppBridge.map_h, AppBridge.map_view_width,
        AppBridge.map_center_x, AppBridge.map_center_y, area_width, area_height)
    readonly property real view_span_x: view.width
    readonly property real view_span_y: view.height
    readonly property real view_left: view.x
    readonly property real view_top: view.y
    // The view centre when the map was last pressed, and where.
    property real press_center_x: 0
    property real press_center_y: 0
    property point press_at: Qt.point(0, 0)

    function picture_point(mx, my) {
        return Qt.point(view_left + view_span_x * mx / area_width, view_top + view_span_y * my / area_height)
    }
    function zoom_in() {
        AppBridge.map_view_width = MapRules.zoom_in_width(AppBridge.map_view_width, AppBridge.map_w)
    }
    function zoom_out() {
        AppBridge.map_view_width = MapRules.zoom_out_width(AppBridge.map_view_width, AppBridge.map_w)
    }
    function show_whole_island() {
        AppBridge.map_follow_me = false
        AppBridge.map_view_width = AppBridge.map_w
        AppBridge.map_center_x = AppBridge.map_w * 0.5
        AppBridge.map_center_y = AppBridge.map_h * 0.5
    }

    Rectangle {
        id: map_card
        objectName: "mapPane"
        x: 20
        y: 20
        width: page.area_width
        height: page.area_height
        radius: 12
        color: "#0B1D16"

        Item {
            id: map_area
            objectName: "mapClip"
            anchors.fill: parent
            // Cut to the card; its rounded corners are drawn over the map
            // last, so a drag or a live update draws the map only once.
            clip: true

            Loader {
                objectName: "overlaySlot"
                anchors.fill: parent
                active: AppBridge.map_image_ready
                sourceComponent: MapOverlayLayers {}
            }
            Loader {
                objectName: "loadingSlot"
                active: !AppBridge.map_image_ready
                sourceComponent: MapLoadingNotice {
                    objectName: "MapLoadingNotice"
                    area_width: page.area_width
                    area_height: page.area_height
                }
            }
            MouseArea {
                id: touch
                objectName: "mapTouch"
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                // Hover stays with the layer points below.
                hoverEnabled: false
                readonly property bool aiming: AppBridge.pin_armed || AppBridge.adminmap_warp_mode
                cursorShape: aiming ? Qt.CrossCursor : pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor

                onPressed: (mouse) => {
                    page.press_center_x = page.view_left + page.view_span_x / 2
                    page.press_center_y = page.view_top + page.view_span_y / 2
                    page.press_at = Qt.point(mouse.x, mouse.y)
                }
                onPositionChanged: (mouse) => {
                    if (!pressed || aiming)
                        return
                    AppBridge.map_follow_me = false
                    AppBridge.map_center_x = MapRules.drag_centre(page.press_center_x, page.view_span_x,
                        mouse.x - page.press_at.x, page.area_width, AppBridge.map_w)
                    AppBridge.map_center_y = MapRules.drag_centre(page.press_center_y, page.view_span_y,
                        mouse.y - page.press_at.y, page.area_height, AppBridge.map_h)
                }
                onReleased: (mouse) => {
                    const action = MapRules.click_action(AppBridge.pin_armed, AppBridge.pin_saving,
                        AppBridge.is_admin, AppBridge.adminmap_warp_mode, AppBridge.adminmap_busy,
                        mouse.x - page.press_at.x, mouse.y - page.press_at.y)
                    if (action === 0)
                        return
                    const p = page.picture_point(mouse.x, mouse.y)
                    if (action === 1)
                        AppBridge.map_point_chosen(p.x, p.y)
                    else
                        AppBridge.map_pick_point(p.x, p.y)
                }
                onWheel: (wheel) => {
                    const p = page.picture_point(wheel.x, wheel.y)
                    const z = MapRules.wheel_zoom(wheel.angleDelta.y, AppBridge.map_view_width, AppBridge.map_w,
                        p.x, p.y, AppBridge.map_center_x, AppBridge.map_center_y)
                    if (z.view_width === undefined) {
                        wheel.accepted = false
                        return
                    }
                    AppBridge.map_center_x = z.centre_x
                    AppBridge.map_center_y = z.centre_y
                    AppBridge.map_view_width = z.view_width
                }
            }
            // The shared pins, however many, as one drawing.
            MapPinField {
                objectName: "pinLayer"
                anchors.fill: parent
                model: AppBridge.shared_pin_rows
                show_label: AppBridge.map_w * 0.7 > AppBridge.map_view_width
                view_left: page.view_left
                view_top: page.view_top
                view_span_x: page.view_span_x
                view_span_y: page.view_span_y
                area_width: page.area_width
                area_height: page.area_height
            }
            Loader {
                objectName: "pickSlot"
                active: AppBridge.pin_picked
                sourceComponent: MapPickMarker {
                    objectName: "MapPickMarker"
                    map_x: AppBridge.pin_x
                    map_y: AppBridge.pin_y
                    view_left: page.view_left
                    view_top: page.view_top
                    view_span_x: page.view_span_x
                    view_span_y: page.view_span_y
                    area_width: page.area_width
                    area_height: page.area_height
                }
            }
            Item {
                objectName: "centreReference"
                x: page.area_width / 2
                y: page.area_height / 2
            }
            Row {
                objectName: "mapToolbar"
                x: 12
                y: 12
                height: 32
                spacing: 6

                ActionButton {
                    objectName: "followButton"
                    small: true
                    kind: AppBridge.map_follow_me ? "primary" : ""
                    text: AppBridge.map_follow_me ? "◎ ตามตัวฉันอยู่" : "◎ ตามตัวฉัน"
                    onClicked: AppBridge.map_action_a()
                }
                ActionButton {
                    objectName: "zoomInButton"
                    small: true
                    text: "＋"
                    onClicked: page.zoom_in()
                }
                ActionButton {
                    objectName: "zoomOutButton"
                    small: true
                    text: "－"
                    onClicked: page.zoom_out()
                }
                ActionButton {
                    objectName: "wholeIslandButton"
                    small: true
                    text: "ทั้งเกาะ"
                    onClicked: page.show_whole_island()
                }
            }
            BackdropCorners {
                objectName: "mapCorners"
                corner: 12
            }
        }
    }

    // The side panel beside the map. A drag redraws only the map's region.
    Item {
        objectName: "sidePanelPicture"
        readonly property real reach: 22
        x: 20 + page.area_width + 14 - reach
        y: 20 - reach
        width: 300 + 2 * reach
        height: page.area_height + 2 * reach

        CardFrame {
            id: side_panel
            objectName: "sidePanel"
            x: parent.reach
            y: parent.reach
            width: 300
            height: page.area_height

            PageScrollView {
                objectName: "sideScroll"
                width: 300
                height: page.area_height

                MapSideColumn {
                    objectName: "sideColumn"
                }
            }
        }
    }
}
