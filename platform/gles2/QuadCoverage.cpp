// Quad coverage: each of the quad's two triangles clipped against the box
// (Sutherland-Hodgman, one box edge at a time), then the area of what is left;
// the visible texels of a picture, and the pixels that can sample them.
#include "platform/gles2/QuadCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tidy::gles2 {
namespace {

struct Point {
    float x, y;
};

// A convex polygon of at most 3 + 4 corners (a triangle cut by four edges).
struct Polygon {
    Point p[8];
    int n = 0;
};

// Keeps the part of `in` where inside(point) holds; `cross` gives the point
// where an edge from a to b meets the clipping line.
template <class Inside, class Cross>
Polygon clipBy(const Polygon& in, Inside inside, Cross cross) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const Point a = in.p[i], b = in.p[(i + 1) % in.n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.p[out.n++] = a;
        if (ina != inb) out.p[out.n++] = cross(a, b);
    }
    return out;
}

float triangleArea(Point a, Point b, Point c, const ClipBox& box) {
    Polygon poly;
    poly.p[0] = a, poly.p[1] = b, poly.p[2] = c;
    poly.n = 3;
    auto atX = [](float x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    poly = clipBy(poly, [&](Point q) { return q.x >= box.x0; }, atX(box.x0));
    poly = clipBy(poly, [&](Point q) { return q.x <= box.x1; }, atX(box.x1));
    poly = clipBy(poly, [&](Point q) { return q.y >= box.y0; }, atY(box.y0));
    poly = clipBy(poly, [&](Point q) { return q.y <= box.y1; }, atY(box.y1));
    float twice = 0.f;
    for (int i = 0; i < poly.n; ++i) {
        const Point u = poly.p[i], v = poly.p[(i + 1) % poly.n];
        twice += u.x * v.y - v.x * u.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace

float coveredArea(const QuadCorners& q, const ClipBox& clip) {
    if (!(clip.x1 > clip.x0 && clip.y1 > clip.y0)) return 0.f;
    const float minX = std::min({q.x[0], q.x[1], q.x[2], q.x[3]}), maxX = std::max({q.x[0], q.x[1], q.x[2], q.x[3]});
    const float minY = std::min({q.y[0], q.y[1], q.y[2], q.y[3]}), maxY = std::max({q.y[0], q.y[1], q.y[2], q.y[3]});
    if (!(maxX > clip.x0 && minX < clip.x1 && maxY > clip.y0 && minY < clip.y1)) return 0.f;  // NaN lands here too
    const Point p[4] = {{q.x[0], q.y[0]}, {q.x[1], q.y[1]}, {q.x[2], q.y[2]}, {q.x[3], q.y[3]}};
    // Wholly inside: no clipping needed.
    if (minX >= clip.x0 && maxX <= clip.x1 && minY >= clip.y0 && maxY <= clip.y1) {
        auto area = [](Point a, Point b, Point c) {
            return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        };
        return area(p[0], p[1], p[2]) + area(p[2], p[1], p[3]);
    }
    return triangleArea(p[0], p[1], p[2], clip) + triangleArea(p[2], p[1], p[3], clip);
}

bool coversWhole(const QuadCorners& q, const ClipBox& clip) {
    // bottom-left / top-left share x, bottom-right / top-right share x, and
    // the bottom pair / top pair share y: an axis-aligned rectangle.
    const bool aligned = q.x[0] == q.x[2] && q.x[1] == q.x[3] && q.y[0] == q.y[1] && q.y[2] == q.y[3];
    if (!aligned) return false;
    const float minX = std::min(q.x[0], q.x[1]), maxX = std::max(q.x[0], q.x[1]);
    const float minY = std::min(q.y[0], q.y[2]), maxY = std::max(q.y[0], q.y[2]);
    return minX <= clip.x0 && maxX >= clip.x1 && minY <= clip.y0 && maxY >= clip.y1;
}

ClipBox visibleTexels(const eng::Image& image) {
    int x0 = image.width, y0 = image.height, x1 = 0, y1 = 0;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            if (row[size_t(x) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    if (x1 <= x0) return {};
    return {float(x0), float(y0), float(x1), float(y1)};
}

bool pixelsSampling(const QuadCorners& q, const eng::Vertex* v, int width, int height, const ClipBox& texels,
                    ClipBox& out) {
    // Texel space of the vertices; the quad must map it affinely (a parallelogram in both).
    float s[4], t[4];
    for (int i = 0; i < 4; ++i) s[i] = v[i].u * float(width), t[i] = v[i].v * float(height);
    auto far = [](float a, float b) { return std::fabs(a - b) > 1e-3f * (1.f + std::fabs(a) + std::fabs(b)); };
    if (far(q.x[3], q.x[1] + q.x[2] - q.x[0]) || far(q.y[3], q.y[1] + q.y[2] - q.y[0]) ||
        far(s[3], s[1] + s[2] - s[0]) || far(t[3], t[1] + t[2] - t[0]))
        return false;
    // Pixel = corner 0 + M (texel - texel 0), M = D U^-1.
    const float u11 = s[1] - s[0], u12 = s[2] - s[0], u21 = t[1] - t[0], u22 = t[2] - t[0];
    const float det = u11 * u22 - u12 * u21;
    if (std::fabs(det) < 1e-6f) return false;
    const float i11 = u22 / det, i12 = -u12 / det, i21 = -u21 / det, i22 = u11 / det;
    const float d11 = q.x[1] - q.x[0], d12 = q.x[2] - q.x[0], d21 = q.y[1] - q.y[0], d22 = q.y[2] - q.y[0];
    const float m11 = d11 * i11 + d12 * i21, m12 = d11 * i12 + d12 * i22;
    const float m21 = d21 * i11 + d22 * i21, m22 = d21 * i12 + d22 * i22;
    // A sample within a texel and a half of a visible texel's centre can reach
    // it; past the picture's edge the edge texels repeat, so a box touching an
    // edge reaches as far as the quad goes.
    constexpr float kReach = 1.f, kBeyond = 1.0e5f;
    const float bx0 = texels.x0 <= 0.f ? -kBeyond : texels.x0 - kReach;
    const float by0 = texels.y0 <= 0.f ? -kBeyond : texels.y0 - kReach;
    const float bx1 = texels.x1 >= float(width) ? kBeyond : texels.x1 + kReach;
    const float by1 = texels.y1 >= float(height) ? kBeyond : texels.y1 + kReach;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float bx : {bx0, bx1})
        for (float by : {by0, by1}) {
            const float x = q.x[0] + m11 * (bx - s[0]) + m12 * (by - t[0]);
            const float y = q.y[0] + m21 * (bx - s[0]) + m22 * (by - t[0]);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    out = {std::floor(minX), std::floor(minY), std::ceil(maxX), std::ceil(maxY)};
    return true;
}

}  // namespace tidy::gles2
