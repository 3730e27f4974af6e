// Gradient noise on an integer lattice that can wrap, and fractal sums of it. Everything comes from
// integer hashes of a fixed seed, so the textures come out the same on every run.
#pragma once

#include <cmath>
#include <cstdint>

namespace texgen {

// A well-mixed 32-bit hash, so neighbouring lattice cells get unrelated gradients.
inline std::uint32_t mixBits(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline std::uint32_t hashOf(std::uint32_t seed, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0)
{
    std::uint32_t h = mixBits(seed ^ 0x9e3779b9U);
    h = mixBits(h ^ static_cast<std::uint32_t>(a));
    h = mixBits(h ^ (static_cast<std::uint32_t>(b) * 0x85ebca6bU));
    return mixBits(h ^ (static_cast<std::uint32_t>(c) * 0xc2b2ae35U));
}

// A number in [0, 1) drawn from (seed, a, b, c).
inline double randomUnit(std::uint32_t seed, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0)
{
    return hashOf(seed, a, b, c) / 4294967296.0;
}

class GradientNoise {
public:
    explicit GradientNoise(std::uint32_t seed) : seed_(seed) {}

    // Noise near [-1, 1] at (x, y, z) in lattice cells; a positive period makes that axis wrap
    // every `period` cells, which is what lets a texture tile.
    double operator()(double x, double y, double z, int periodX = 0, int periodY = 0) const
    {
        const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy), z0 = static_cast<int>(fz);
        const double dx = x - fx, dy = y - fy, dz = z - fz;
        double corner[2][2][2];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k)
                    corner[i][j][k] =
                        slope(wrap(x0 + i, periodX), wrap(y0 + j, periodY), z0 + k, dx - i, dy - j, dz - k);
        const double u = fade(dx), v = fade(dy), w = fade(dz);
        auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
        const double x00 = lerp(corner[0][0][0], corner[1][0][0], u);
        const double x10 = lerp(corner[0][1][0], corner[1][1][0], u);
        const double x01 = lerp(corner[0][0][1], corner[1][0][1], u);
        const double x11 = lerp(corner[0][1][1], corner[1][1][1], u);
        return 1.8 * lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
    }

private:
    static int wrap(int i, int period)
    {
        if (period <= 0)
            return i;
        const int r = i % period;
        return r < 0 ? r + period : r;
    }
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

    // The corner's random unit gradient dotted with the offset from that corner.
    double slope(int ix, int iy, int iz, double ox, double oy, double oz) const
    {
        double g[3];
        double length2 = 0;
        for (int axis = 0; axis < 3; ++axis) {
            g[axis] = 2 * randomUnit(seed_, ix, iy, iz * 3 + axis) - 1;
            length2 += g[axis] * g[axis];
        }
        if (length2 < 1e-6)
            return ox;
        return (g[0] * ox + g[1] * oy + g[2] * oz) / std::sqrt(length2);
    }

    std::uint32_t seed_;
};

// Fractal sum: each octave has twice the frequency and `gain` times the amplitude of the one
// before; periods double with the frequency so the sum wraps where the first octave does.
// Normalised by the total amplitude, so it stays near [-1, 1].
inline double fractalSum(const GradientNoise& noise, double x, double y, double z, int octaves, double gain,
                         int periodX = 0, int periodY = 0)
{
    double sum = 0, amplitude = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * noise(x, y, z + 17.31 * octave, periodX, periodY);
        total += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / total;
}

// Fractal noise over the unit square that tiles: (u, v) in [0, 1) with `cellsU` x `cellsV`
// lattice cells in the first octave; `layer` picks an independent slice.
inline double tiledNoise(const GradientNoise& noise, double u, double v, int cellsU, int cellsV, int octaves,
                         double gain = 0.5, double layer = 0.5)
{
    return fractalSum(noise, u * cellsU, v * cellsV, layer, octaves, gain, cellsU, cellsV);
}

} // namespace texgen
