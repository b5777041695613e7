// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "noise.h"

#include <array>
#include <cmath>

namespace Skyvane::PictureGen {

std::uint32_t hash32(std::uint32_t x)
{
    // "lowbias32" integer finaliser: cheap and well mixed in every bit.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint32_t hashInts(int x, int y, int z, std::uint32_t seed)
{
    std::uint32_t h = hash32(seed ^ 0x9e3779b9U);
    h = hash32(h ^ static_cast<std::uint32_t>(x));
    h = hash32(h ^ static_cast<std::uint32_t>(y) * 0x85ebca6bU);
    h = hash32(h ^ static_cast<std::uint32_t>(z) * 0xc2b2ae35U);
    return h;
}

std::uint64_t Rng::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double lo, double hi)
{
    return lo + (hi - lo) * uniform();
}

int Rng::below(int n)
{
    return static_cast<int>(uniform() * n);
}

Vec3 Rng::onSphere()
{
    const double z = range(-1.0, 1.0);
    const double a = range(0.0, 2.0 * Pi);
    const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

namespace {

constexpr double fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// The twelve cube-edge gradients of improved Perlin noise.
constexpr std::array<Vec3, 12> Gradients = {{
    {1, 1, 0},
    {-1, 1, 0},
    {1, -1, 0},
    {-1, -1, 0},
    {1, 0, 1},
    {-1, 0, 1},
    {1, 0, -1},
    {-1, 0, -1},
    {0, 1, 1},
    {0, -1, 1},
    {0, 1, -1},
    {0, -1, -1},
}};

double corner(int ix, int iy, int iz, double fx, double fy, double fz, std::uint32_t seed)
{
    const Vec3 &g = Gradients[hashInts(ix, iy, iz, seed) % 12U];
    return g.x * fx + g.y * fy + g.z * fz;
}

// Fixed rotation applied between octaves (an arbitrary orthonormal matrix).
constexpr Mat3 OctaveTwist{{0.00, 0.80, 0.60}, {-0.80, 0.36, -0.48}, {-0.60, -0.48, 0.64}};

} // namespace

double noise3(Vec3 p, std::uint32_t seed)
{
    const double flx = std::floor(p.x);
    const double fly = std::floor(p.y);
    const double flz = std::floor(p.z);
    const int ix = static_cast<int>(flx);
    const int iy = static_cast<int>(fly);
    const int iz = static_cast<int>(flz);
    const double fx = p.x - flx;
    const double fy = p.y - fly;
    const double fz = p.z - flz;
    const double u = fade(fx);
    const double v = fade(fy);
    const double w = fade(fz);

    const double c000 = corner(ix, iy, iz, fx, fy, fz, seed);
    const double c100 = corner(ix + 1, iy, iz, fx - 1, fy, fz, seed);
    const double c010 = corner(ix, iy + 1, iz, fx, fy - 1, fz, seed);
    const double c110 = corner(ix + 1, iy + 1, iz, fx - 1, fy - 1, fz, seed);
    const double c001 = corner(ix, iy, iz + 1, fx, fy, fz - 1, seed);
    const double c101 = corner(ix + 1, iy, iz + 1, fx - 1, fy, fz - 1, seed);
    const double c011 = corner(ix, iy + 1, iz + 1, fx, fy - 1, fz - 1, seed);
    const double c111 = corner(ix + 1, iy + 1, iz + 1, fx - 1, fy - 1, fz - 1, seed);

    const double x00 = mix(c000, c100, u);
    const double x10 = mix(c010, c110, u);
    const double x01 = mix(c001, c101, u);
    const double x11 = mix(c011, c111, u);
    return mix(mix(x00, x10, v), mix(x01, x11, v), w);
}

double noise1(double x, std::uint32_t seed)
{
    const double fl = std::floor(x);
    const int i = static_cast<int>(fl);
    const double t = fade(x - fl);
    const auto val = [seed](int k) {
        return static_cast<double>(hashInts(k, 0, 0, seed)) / 2147483647.5 - 1.0;
    };
    return mix(val(i), val(i + 1), t);
}

double fbm(Vec3 p, int octaves, std::uint32_t seed, double lacunarity, double gain)
{
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise3(p, seed + static_cast<std::uint32_t>(o) * 7919U);
        norm += amp;
        amp *= gain;
        p = OctaveTwist.apply(p) * lacunarity + Vec3{3.1, 1.7, 5.3};
    }
    return sum / norm * 1.6; // noise3 rarely nears its bounds; widen the spread
}

double ridged(Vec3 p, int octaves, std::uint32_t seed, double lacunarity, double gain)
{
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        const double n = 1.0 - std::abs(noise3(p, seed + static_cast<std::uint32_t>(o) * 104729U));
        sum += amp * n * n;
        norm += amp;
        amp *= gain;
        p = OctaveTwist.apply(p) * lacunarity + Vec3{1.3, 4.1, 2.9};
    }
    return sum / norm;
}

double fbm1(double x, int octaves, std::uint32_t seed)
{
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise1(x, seed + static_cast<std::uint32_t>(o) * 31337U);
        norm += amp;
        amp *= 0.5;
        x = x * 2.03 + 17.0;
    }
    return sum / norm;
}

CellDistances cellular(Vec3 p, std::uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(p.x));
    const int iy = static_cast<int>(std::floor(p.y));
    const int iz = static_cast<int>(std::floor(p.z));
    double d1 = 1e9;
    double d2 = 1e9;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = ix + dx;
                const int cy = iy + dy;
                const int cz = iz + dz;
                const std::uint32_t h = hashInts(cx, cy, cz, seed);
                const Vec3 feature{cx + (h & 0x3ffU) / 1023.0, cy + ((h >> 10) & 0x3ffU) / 1023.0,
                    cz + ((h >> 20) & 0x3ffU) / 1023.0};
                const double d = length(feature - p);
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                } else if (d < d2) {
                    d2 = d;
                }
            }
        }
    }
    return {d1, d2};
}

Vec3 warp(Vec3 p, double strength, int octaves, std::uint32_t seed)
{
    const Vec3 offset{fbm(p, octaves, seed), fbm(p + Vec3{5.2, 1.3, 7.7}, octaves, seed + 1U),
        fbm(p + Vec3{9.1, 3.4, 2.8}, octaves, seed + 2U)};
    return p + offset * strength;
}

} // namespace Skyvane::PictureGen
