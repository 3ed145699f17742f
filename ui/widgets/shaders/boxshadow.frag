#version 440
// The shadow of a rounded box: the box's coverage blurred by a Gaussian,
// worked out per pixel (exact along one axis, four samples along the
// other), so no offscreen pass is needed and a change of size is only a
// change of uniforms.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
    vec2 area;    // the effect's own size, pixels
    vec2 half_box; // half the box's size, pixels
    float corner;
    float sigma;
};

vec2 erf2(vec2 x)
{
    vec2 s = sign(x);
    vec2 a = abs(x);
    x = 1.0 + (0.278393 + (0.230389 + 0.078108 * (a * a)) * a) * a;
    x *= x;
    return s - s / (x * x);
}

float gaussian(float x, float s)
{
    return exp(-(x * x) / (2.0 * s * s)) / (sqrt(2.0 * 3.14159265) * s);
}

// Coverage along x of the row at height y, blurred along x.
float row_coverage(float x, float y)
{
    float delta = min(half_box.y - corner - abs(y), 0.0);
    float curved = half_box.x - corner + sqrt(max(0.0, corner * corner - delta * delta));
    vec2 integral = 0.5 + 0.5 * erf2((x + vec2(-curved, curved)) * (sqrt(0.5) / sigma));
    return integral.y - integral.x;
}

void main()
{
    vec2 p = qt_TexCoord0 * area - area * 0.5;
    // Deep inside the box, more than three sigma from every edge, the blur
    // changes nothing: full coverage, without the integral.
    vec2 inside = half_box - abs(p) - 3.0 * sigma;
    if (min(inside.x, inside.y) > 0.0 && max(inside.x, inside.y) > corner) {
        fragColor = color * qt_Opacity;
        return;
    }
    float low = p.y - half_box.y;
    float high = p.y + half_box.y;
    float start = clamp(-3.0 * sigma, low, high);
    float end = clamp(3.0 * sigma, low, high);
    float step = (end - start) / 4.0;
    float y = start + step * 0.5;
    float value = 0.0;
    for (int i = 0; i < 4; ++i) {
        value += row_coverage(p.x, p.y - y) * gaussian(y, sigma) * step;
        y += step;
    }
    fragColor = color * (value * qt_Opacity);
}
