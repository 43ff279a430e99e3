/*
 * Holds the vectors, colours, rectangles and affine maps the engine computes with, as plain values
 * that share no state. Equality, where defined, compares floats exactly. An Affine2 is built by
 * Trs, chained with operator* and undone by Inverse; points go through Apply, directions through
 * ApplyLinear.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace hex::engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y-up).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // All four edges count as inside, so a point on a shared border lies in both neighbours.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Rectangles that do not meet give a zero width or height, never a negative one: x ranges 0 to
    // 10 and 20 to 30 give x 20 and width 0.
    constexpr Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect Union(const Rect& o) const {
        if (width <= 0 || height <= 0)
            return o;
        if (o.width <= 0 || o.height <= 0)
            return *this;
        float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(XMax(), o.XMax()) - x0, std::max(YMax(), o.YMax()) - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Whether a point lies in a convex quadrilateral given by its corners in order (either winding).
inline bool InsideConvexQuad(const Vector2 (&corners)[4], Vector2 p) {
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = corners[i], b = corners[(i + 1) % 4];
        // The sign tells on which side of edge a-b the point lies. Inside a convex shape all signs
        // agree, whichever the winding; zero sets neither flag, so points on the border are
        // inside.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0)
            positive = true;
        if (cross < 0)
            negative = true;
    }
    return !(positive && negative);
}

// t is not clamped: from 0 to 10, t = 1.5 gives 15.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// 2D affine map; z is carried separately by transforms.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1; // linear part: x' = a x + c y, y' = b x + d y
    float tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Leaves out the translation, for directions and extents rather than positions.
    constexpr Vector2 ApplyLinear(Vector2 p) const {
        return {a * p.x + c * p.y, b * p.x + d * p.y};
    }
    // The right-hand map applies first: (m * o).Apply(p) matches m.Apply(o.Apply(p)) up to
    // rounding, so a parent's map goes on the left of its child's.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A map that flattens the plane, such as one with a scale of 0, has no inverse; the
        // identity comes back instead of a division by zero.
        if (det == 0)
            return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one sent through the inverse linear part and negated:
        // scale 2 with tx 6 inverts to scale 0.5 with tx -3, so 10 goes to 26 and back to 10.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Scales first, then rotates, then moves. Positive degrees turn counter-clockwise with y up:
    // scale (2, 1) and 90 degrees take (1, 0) to about (0, 2), plus t.
    static Affine2 Trs(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

} // namespace hex::engine
