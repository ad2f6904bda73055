// Quad coverage: each of the quad's two triangles clipped against the box
// (Sutherland-Hodgman, one box edge at a time), then the area of what is left.
#include "platform/gles2/QuadCoverage.h"

#include <algorithm>
#include <cmath>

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

}  // namespace tidy::gles2
