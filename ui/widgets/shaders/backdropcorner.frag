#version 440
// One corner of a rounded box, drawn over the box: outside the corner's arc
// it shows the window's backdrop again, smoothed along the arc, and inside
// it nothing. The box itself is then drawn straight into the window, with
// no offscreen pass to cut it.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 area;    // this corner's square, pixels
    vec4 crop;    // where the square lies on the backdrop: offset xy, size zw (0..1)
    vec2 centre;  // the arc's centre in the square, pixels
    float corner; // the arc's radius
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * area;
    float coverage = clamp(corner - length(p - centre) + 0.5, 0.0, 1.0);
    fragColor = texture(source, crop.xy + qt_TexCoord0 * crop.zw) * ((1.0 - coverage) * qt_Opacity);
}
