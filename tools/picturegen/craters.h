// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Impact craters for the rocky and icy bodies. Craters are scattered over
// the unit sphere with a power-law size distribution (many small, few big)
// and looked up through a coarse 3D grid so that thousands of them stay
// cheap per pixel.

#include "vec.h"

#include <cstdint>
#include <vector>

namespace Skyvane::PictureGen {

struct CraterParams
{
    int count = 1000;
    double minRadius = 0.01; // in body radii (= radians on the surface)
    double maxRadius = 0.1;
    double slope = 2.0;         // N(>r) ~ r^-slope
    double depthScale = 1.0;    // overall relief multiplier
    double freshness = 1.0;     // 0: all old and soft, 1: typical mix
    int rayed = 0;              // how many of the larger fresh craters get rays
    double rayMinRadius = 0.01; // smallest crater allowed to carry rays
    Vec3 rayFacing{};           // if set, rayed craters lie within ~70 deg of it
    std::uint64_t seed = 1;
};

struct CraterSample
{
    double height = 0.0; // radial relief, body radii
    double albedo = 0.0; // additive brightness change (fresh floors, rays)
    double shadow = 0.0; // 0 lit .. 1 inside a crater's cast shadow
};

class CraterField
{
public:
    explicit CraterField(const CraterParams &params);

    // Relief only: cheap enough to call three times per pixel for normals.
    double height(Vec3 p) const;
    // Relief, brightness and the shadow cast by rims for sun direction `sun`
    // (unit vector in the body frame).
    CraterSample sample(Vec3 p, Vec3 sun) const;

private:
    struct Crater
    {
        Vec3 centre;
        double radius;
        double depth;
        double rim;
        double floorFrac;
        double peak;
        double fresh;
        double rayReach; // 0 when the crater has no rays
        Vec3 t1;         // tangent frame at the centre, for ray angles
        Vec3 t2;
        std::uint32_t seed;
    };

    double profile(const Crater &c, Vec3 p, double &r) const;
    int cellIndex(Vec3 p) const;

    std::vector<Crater> m_craters;
    std::vector<int> m_rayed;
    // Compressed grid: m_cells[m_start[i] .. m_start[i+1]) lists crater indices
    // whose influence reaches cell i.
    std::vector<int> m_start;
    std::vector<int> m_cells;
};

} // namespace Skyvane::PictureGen
