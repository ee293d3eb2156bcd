#include "engine/render/Triangulate.h"

#include <cmath>

namespace sw {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}

}  // namespace

float signedArea2(const std::vector<Vec2>& poly) {
    float a = 0.f;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::vector<int> triangulate(const std::vector<Vec2>& poly) {
    std::vector<int> out;
    const int n = static_cast<int>(poly.size());
    if (n < 3) return out;
    std::vector<int> ring(n);
    const bool ccw = signedArea2(poly) >= 0.f;
    for (int i = 0; i < n; ++i) ring[i] = ccw ? i : n - 1 - i;

    int guard = 0;
    while (ring.size() > 3 && guard < 4 * n * n) {
        ++guard;
        bool clipped = false;
        const int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            const float turn = cross(a, b, c);
            if (std::fabs(turn) < 1e-9f) {
                // A straight or doubled point adds nothing: drop it without a triangle.
                ring.erase(ring.begin() + i);
                clipped = true;
                break;
            }
            if (turn < 0.f) continue;  // reflex corner
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                const int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                const Vec2 p = poly[ik];
                if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y))
                    continue;
                empty = !inTriangle(p, a, b, c);
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        // A polygon that is not simple has no ear left: close what remains as a fan rather than
        // looping forever or leaving a hole.
        if (!clipped) break;
    }
    if (ring.size() >= 3)
        for (std::size_t i = 1; i + 1 < ring.size(); ++i)
            if (std::fabs(cross(poly[ring[0]], poly[ring[i]], poly[ring[i + 1]])) >= 1e-9f)
                out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    return out;
}

std::vector<Vec2> clipToBox(const std::vector<Vec2>& convex, Vec2 lo, Vec2 hi) {
    std::vector<Vec2> poly = convex;
    // Each pass keeps the side of one box edge where the point's coordinate along axis (0: x,
    // 1: y) is at least (keepAbove) or at most the edge's. A cut point is put exactly on the
    // edge: interpolated, it can land a hair inside or outside, and the pieces of two
    // neighbouring boxes must meet on the very same line, or a renderer that rounds corners to
    // whole pixels opens a gap a pixel wide between them.
    auto clip = [&](int axis, float edge, bool keepAbove) {
        const auto dist = [&](Vec2 p) {
            return keepAbove ? (axis ? p.y : p.x) - edge : edge - (axis ? p.y : p.x);
        };
        std::vector<Vec2> out;
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 p = poly[i], q = poly[(i + 1) % n];
            const float dp = dist(p), dq = dist(q);
            if (dp >= 0.f) out.push_back(p);
            if ((dp >= 0.f) != (dq >= 0.f)) {
                const float t = dp / (dp - dq);
                Vec2 cut{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
                (axis ? cut.y : cut.x) = edge;
                out.push_back(cut);
            }
        }
        poly = std::move(out);
    };
    clip(0, lo.x, true);
    if (!poly.empty()) clip(0, hi.x, false);
    if (!poly.empty()) clip(1, lo.y, true);
    if (!poly.empty()) clip(1, hi.y, false);
    return poly;
}

}  // namespace sw
