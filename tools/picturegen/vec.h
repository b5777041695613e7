// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Small value types shared by all renderers: a 3-vector for positions and
// normals on a body, a 3x3 matrix for orientations, and scalar helpers.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Skyvane::PictureGen {

struct Vec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(Vec3 a)
{
    return {-a.x, -a.y, -a.z};
}
constexpr Vec3 operator*(Vec3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vec3 operator*(double s, Vec3 a)
{
    return a * s;
}
constexpr double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}
inline Vec3 normalize(Vec3 a)
{
    const double l = length(a);
    return l > 0.0 ? a * (1.0 / l) : Vec3{0.0, 0.0, 1.0};
}

// Row-major 3x3 matrix; apply() returns (r0.v, r1.v, r2.v), which is how the
// renderers carry a direction from the view frame into a body frame.
struct Mat3
{
    Vec3 r0{1.0, 0.0, 0.0};
    Vec3 r1{0.0, 1.0, 0.0};
    Vec3 r2{0.0, 0.0, 1.0};

    constexpr Vec3 apply(Vec3 v) const { return {dot(r0, v), dot(r1, v), dot(r2, v)}; }
};

constexpr double Pi = std::numbers::pi;
constexpr double deg(double d)
{
    return d * Pi / 180.0;
}

constexpr double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
constexpr double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
constexpr double sq(double v)
{
    return v * v;
}

// Unit vector for a latitude/longitude in degrees (z = north pole,
// x = prime meridian, y = 90 degrees east).
inline Vec3 fromLatLon(double latDeg, double lonDeg)
{
    const double la = deg(latDeg);
    const double lo = deg(lonDeg);
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}
inline double latitudeDeg(Vec3 p)
{
    return std::asin(std::clamp(p.z, -1.0, 1.0)) * 180.0 / Pi;
}
inline double longitudeDeg(Vec3 p)
{
    return std::atan2(p.y, p.x) * 180.0 / Pi;
}

} // namespace Skyvane::PictureGen
