// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "craters.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace Skyvane::PictureGen {

namespace {

constexpr int Grid = 40;          // cells per axis over [-Extent, Extent]
constexpr double Extent = 1.08;   // room for relief and normal offsets
constexpr double Influence = 3.0; // ejecta reach in crater radii

int axisCell(double v)
{
    const int i = static_cast<int>(std::floor((v + Extent) / (2.0 * Extent) * Grid));
    return std::clamp(i, 0, Grid - 1);
}

} // namespace

CraterField::CraterField(const CraterParams &prm)
{
    Rng rng(prm.seed);
    const double ratio = std::pow(prm.minRadius / prm.maxRadius, prm.slope);
    m_craters.reserve(static_cast<std::size_t>(prm.count));
    for (int i = 0; i < prm.count; ++i) {
        Crater c{};
        c.centre = rng.onSphere();
        // Inverse of the truncated power-law distribution.
        const double u = rng.uniform();
        c.radius = prm.minRadius * std::pow(1.0 - u * (1.0 - ratio), -1.0 / prm.slope);
        // Most craters are old and worn down; a few are crisp.
        c.fresh = std::pow(rng.uniform(), 2.2) * prm.freshness;
        const double wear = 0.35 + 0.65 * c.fresh;
        // Big craters are proportionally shallower and grow flat floors and
        // central peaks, as complex craters do.
        const double bigness = smoothstep(0.012, 0.06, c.radius);
        c.depth = prm.depthScale * c.radius * 0.38 * wear * (1.0 - 0.65 * bigness);
        c.rim = c.depth * 0.22;
        c.floorFrac = 0.55 * bigness;
        c.peak = bigness * c.depth * 0.45;
        c.rayReach = 0.0;
        tangentFrame(c.centre, c.t1, c.t2);
        c.seed = static_cast<std::uint32_t>(rng.next());
        m_craters.push_back(c);
    }

    // Rays go to the freshest of the reasonably large craters.
    if (prm.rayed > 0) {
        std::vector<int> order;
        for (int i = 0; i < static_cast<int>(m_craters.size()); ++i) {
            const bool facing = length(prm.rayFacing) == 0.0
                || dot(m_craters[i].centre, normalize(prm.rayFacing)) > 0.35;
            if (m_craters[i].radius >= prm.rayMinRadius && facing) {
                order.push_back(i);
            }
        }
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return m_craters[a].fresh * m_craters[a].radius
                > m_craters[b].fresh * m_craters[b].radius;
        });
        for (int k = 0; k < std::min<int>(prm.rayed, static_cast<int>(order.size())); ++k) {
            Crater &c = m_craters[order[k]];
            c.fresh = std::max(c.fresh, 0.9);
            const double bigness = smoothstep(0.012, 0.06, c.radius);
            c.depth = prm.depthScale * c.radius * 0.38 * (1.0 - 0.65 * bigness);
            c.rim = c.depth * 0.22;
            c.rayReach = std::min(0.5, c.radius * 12.0);
            m_rayed.push_back(order[k]);
        }
    }

    // Bucket craters into the grid (two passes: count, then fill).
    const int cellCount = Grid * Grid * Grid;
    std::vector<int> counts(static_cast<std::size_t>(cellCount), 0);
    const auto forCells = [&](const Crater &c, auto &&fn) {
        const double reach = c.radius * Influence + 0.01;
        const int xa = axisCell(c.centre.x - reach);
        const int xb = axisCell(c.centre.x + reach);
        const int ya = axisCell(c.centre.y - reach);
        const int yb = axisCell(c.centre.y + reach);
        const int za = axisCell(c.centre.z - reach);
        const int zb = axisCell(c.centre.z + reach);
        for (int z = za; z <= zb; ++z) {
            for (int y = ya; y <= yb; ++y) {
                for (int x = xa; x <= xb; ++x) {
                    fn((z * Grid + y) * Grid + x);
                }
            }
        }
    };
    for (const Crater &c : m_craters) {
        forCells(c, [&](int cell) { ++counts[static_cast<std::size_t>(cell)]; });
    }
    m_start.assign(static_cast<std::size_t>(cellCount) + 1, 0);
    for (int i = 0; i < cellCount; ++i) {
        m_start[i + 1] = m_start[i] + counts[i];
    }
    m_cells.assign(static_cast<std::size_t>(m_start.back()), 0);
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    for (int i = 0; i < static_cast<int>(m_craters.size()); ++i) {
        forCells(m_craters[i], [&](int cell) { m_cells[fill[cell]++] = i; });
    }
}

int CraterField::cellIndex(Vec3 p) const
{
    return (axisCell(p.z) * Grid + axisCell(p.y)) * Grid + axisCell(p.x);
}

double CraterField::profile(const Crater &c, Vec3 p, double &r) const
{
    const Vec3 d = p - c.centre;
    r = length(d) / c.radius;
    if (r >= Influence) {
        return 0.0;
    }
    // Slightly irregular outlines: real rims are never perfect circles.
    const double wobble = 0.06 * noise3(p * (4.0 / c.radius), c.seed);
    const double re = r * (1.0 + wobble);
    if (re < 1.0) {
        const double s = std::max(0.0, (re - c.floorFrac) / (1.0 - c.floorFrac));
        double h = -c.depth + (c.depth + c.rim) * s * s;
        if (c.peak > 0.0) {
            h += c.peak * std::exp(-sq(re / 0.17));
        }
        return h;
    }
    // Ejecta blanket thinning away from the rim.
    const double fadeOut = 1.0 - smoothstep(Influence * 0.7, Influence, re);
    return c.rim * std::exp(-(re - 1.0) * 3.0) * fadeOut;
}

double CraterField::height(Vec3 p) const
{
    const int cell = cellIndex(p);
    double h = 0.0;
    for (int k = m_start[cell]; k < m_start[cell + 1]; ++k) {
        double r = 0.0;
        h += profile(m_craters[m_cells[k]], p, r);
    }
    return h;
}

CraterSample CraterField::sample(Vec3 p, Vec3 sun) const
{
    CraterSample out;
    const int cell = cellIndex(p);
    for (int k = m_start[cell]; k < m_start[cell + 1]; ++k) {
        const Crater &c = m_craters[m_cells[k]];
        double r = 0.0;
        const double h = profile(c, p, r);
        if (r >= Influence) {
            continue;
        }
        out.height += h;
        // Fresh material is brighter: floors and a halo of ejecta.
        if (r < 1.0) {
            out.albedo += 0.10 * c.fresh;
        } else {
            out.albedo += 0.10 * c.fresh * std::exp(-(r - 1.0) * 2.5);
        }
        if (r < 1.0) {
            // Shadow of the sunward rim: walk from this point towards the
            // sun to the rim and compare the rim height with the sun's
            // elevation. Works in crater-radius units in the local plane.
            const double se = dot(sun, c.centre);
            if (se > 0.0 && se < 0.999) {
                const Vec3 horiz = normalize(sun - c.centre * se);
                const Vec3 across = cross(c.centre, horiz);
                const Vec3 d = p - c.centre;
                const double ut = dot(d, horiz) / c.radius;
                const double up = dot(d, across) / c.radius;
                const double toRim = -ut + std::sqrt(std::max(0.0, 1.0 - up * up));
                const double tanElev = se / std::sqrt(1.0 - se * se);
                const double rise = (c.rim - h) / c.radius;
                const double margin = rise - toRim * tanElev;
                out.shadow = std::max(out.shadow, smoothstep(-0.015, 0.015, margin));
            }
        }
    }
    // Bright rays of the youngest craters, reaching far beyond the ejecta.
    for (int idx : m_rayed) {
        const Crater &c = m_craters[idx];
        const Vec3 d = p - c.centre;
        const double dist = length(d);
        if (dist > c.rayReach || dist < c.radius) {
            continue;
        }
        const double a = std::atan2(dot(d, c.t2), dot(d, c.t1));
        const Vec3 ring{std::cos(a) * 7.0, std::sin(a) * 7.0, dist / c.rayReach * 1.5};
        const double fine = noise3(ring * 2.3, c.seed + 17U);
        const double coarse = noise3(ring, c.seed + 5U);
        const double streak = std::pow(clamp01(0.7 * fine + 0.8 * coarse + 0.3), 1.5);
        const double fall = std::exp(-2.2 * (dist - c.radius) / c.rayReach)
            * (1.0 - smoothstep(0.7, 1.0, dist / c.rayReach));
        out.albedo += 0.55 * streak * fall;
    }
    return out;
}

} // namespace Skyvane::PictureGen
