#version 440
// A photo scaled to cover its box under a vertical darkening, in one opaque
// pass: the window's backdrop is drawn on every frame, so the photo and the
// shade over it are worked out together instead of drawn one over another.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 crop;   // the shown part of the photo: offset xy, size zw (0..1)
    vec4 shade_top; // the shade at the top and at the bottom, premultiplied
    vec4 shade_bottom;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 photo = texture(source, crop.xy + qt_TexCoord0 * crop.zw);
    vec4 shade = mix(shade_top, shade_bottom, qt_TexCoord0.y);
    fragColor = vec4(photo.rgb * (1.0 - shade.a) + shade.rgb, 1.0) * qt_Opacity;
}
