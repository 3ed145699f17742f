#version 440
// The window's backdrop again, drawn over a part of the window: whole, or
// cut by an arc (a box's rounded corner), inside which nothing is drawn and
// along which the edge is smoothed.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 area;    // the drawn box, pixels
    vec4 crop;    // where the box lies on the backdrop: offset xy, size zw (0..1)
    vec2 arc_centre;  // the arc's centre in the box, pixels
    float arc_radius; // the arc's radius; none for 0
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * area;
    float inside = arc_radius > 0.0 ? clamp(arc_radius - length(p - arc_centre) + 0.5, 0.0, 1.0) : 0.0;
    fragColor = texture(source, crop.xy + qt_TexCoord0 * crop.zw) * ((1.0 - inside) * qt_Opacity);
}
