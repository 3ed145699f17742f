#version 440
// A picture scaled to cover its box, cut to a rounded outline: the crop and
// the corners are worked out per pixel, so no offscreen pass is needed.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 area;       // the box, pixels
    vec4 crop;       // the shown part of the picture: offset xy, size zw (0..1)
    float top_corner;
    float bottom_corner;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * area;
    float r = p.y < area.y * 0.5 ? top_corner : bottom_corner;
    vec2 inner = clamp(p, vec2(r), area - vec2(r));
    float coverage = r > 0.0 ? clamp(r - length(p - inner) + 0.5, 0.0, 1.0) : 1.0;
    // A crop reaching past the picture shows nothing there, not its edge
    // pixels stretched.
    vec2 uv = crop.xy + qt_TexCoord0 * crop.zw;
    float inside = step(0.0, uv.x) * step(0.0, uv.y) * step(uv.x, 1.0) * step(uv.y, 1.0);
    fragColor = texture(source, uv) * (coverage * inside * qt_Opacity);
}
