// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Deterministic randomness for the renderers. Everything random in a picture
// comes from these functions and the seeds written next to each call, so a
// build renders byte-identical files on every run.

#include "vec.h"

#include <cstdint>

namespace Skyvane::PictureGen {

std::uint32_t hash32(std::uint32_t x);
std::uint32_t hashInts(int x, int y, int z, std::uint32_t seed);

// splitmix64: tiny, fast, and good enough to place craters and storms.
class Rng
{
public:
    explicit Rng(std::uint64_t seed)
        : m_state(seed)
    { }
    std::uint64_t next();
    double uniform();                   // [0, 1)
    double range(double lo, double hi); // [lo, hi)
    int below(int n);                   // [0, n)
    Vec3 onSphere();                    // uniform unit vector

private:
    std::uint64_t m_state;
};

// Gradient (Perlin-style) noise in 3D, roughly in [-1, 1].
double noise3(Vec3 p, std::uint32_t seed);
// Smooth 1D value noise in [-1, 1]; used for ring ringlets and crater rays.
double noise1(double x, std::uint32_t seed);

// Fractal sums of noise3. Octaves are rotated against each other so lattice
// alignment never shows as straight lines. Result roughly in [-1, 1].
double fbm(Vec3 p, int octaves, std::uint32_t seed, double lacunarity = 2.0, double gain = 0.5);
// Ridged variant in [0, 1]: sharp crests where the noise crosses zero.
double ridged(Vec3 p, int octaves, std::uint32_t seed, double lacunarity = 2.0, double gain = 0.5);
// fbm of noise1.
double fbm1(double x, int octaves, std::uint32_t seed);

// Cellular (Worley) distances to the nearest and second-nearest feature
// point of a jittered grid; F2 - F1 is small along cell borders.
struct CellDistances
{
    double f1 = 0.0;
    double f2 = 0.0;
};
CellDistances cellular(Vec3 p, std::uint32_t seed);

// A warped copy of p, offset by a vector fbm field of the given strength.
Vec3 warp(Vec3 p, double strength, int octaves, std::uint32_t seed);

} // namespace Skyvane::PictureGen
