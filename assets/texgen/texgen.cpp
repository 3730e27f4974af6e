// Makes the scene's eight textures (sea, sky, sail cloth, five woods) from noise, rings and seams,
// and writes them as 256 x 256 24-bit BMP files: `texgen <output-folder>`.
#include "Noise.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace texgen {
namespace {

constexpr int kSize = 256;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, double k)
{
    return {a.r * k, a.g * k, a.b * k};
}
Rgb mix(Rgb a, Rgb b, double t)
{
    return a * (1 - t) + b * t;
}

double clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}
double smoothstep(double edge0, double edge1, double x)
{
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
double fract(double x)
{
    return x - std::floor(x);
}

// Colour of the texel whose centre is (u, v): u left to right, v top to bottom, both in [0, 1).
using Shader = std::function<Rgb(double u, double v)>;

// Averages samples x samples points per texel, so fine detail and seams don't alias.
QImage render(const Shader& shade, int samples)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum = sum + shade((x + (sx + 0.5) / samples) / kSize, (y + (sy + 0.5) / samples) / kSize);
            const Rgb c = sum * (1.0 / (samples * samples));
            auto byte = [](double channel) { return static_cast<int>(std::lround(255 * clamp01(channel))); };
            image.setPixel(x, y, qRgb(byte(c.r), byte(c.g), byte(c.b)));
        }
    }
    return image;
}

// ---- Sea, seen from above: crossing swell trains with ripples on them, lit from one side ---------

struct Swell {
    int waveU, waveV; // whole waves across the tile, so the tile wraps
    double amplitude, phase;
};

class Sea {
public:
    Rgb operator()(double u, double v) const
    {
        const double e = 0.5 / kSize;
        const double h = height(u, v);
        const double slopeU = (height(u + e, v) - height(u - e, v)) / (2 * e * kSize);
        const double slopeV = (height(u, v + e) - height(u, v - e)) / (2 * e * kSize);
        // Light from the upper left: faces turned to it are brighter, the far sides of crests darker.
        const double light = std::clamp(-0.9 * slopeU - 0.6 * slopeV, -1.0, 1.0);

        const Rgb deep{0.05, 0.20, 0.40}, teal{0.08, 0.40, 0.54}, crest{0.34, 0.64, 0.76};
        Rgb c = mix(deep, teal, smoothstep(-0.9, 0.9, h));
        c = mix(c, crest, smoothstep(0.5, 1.2, h) * 0.45);
        c = c * (1 + 0.45 * light);
        // Whitecaps only on the highest crests, broken up.
        const double foam = smoothstep(0.95, 1.2, h + 0.3 * tiledNoise(foam_, u, v, 32, 32, 3));
        return mix(c, Rgb{0.84, 0.91, 0.95}, 0.5 * foam);
    }

private:
    double height(double u, double v) const
    {
        // A gentle warp bends the swell crests; the warp itself wraps, so the tile still does.
        const double wu = u + 0.03 * tiledNoise(warpU_, u, v, 4, 4, 3);
        const double wv = v + 0.03 * tiledNoise(warpV_, u, v, 4, 4, 3);
        double swell = 0;
        for (const Swell& s : swells_) {
            const double wave = 0.5 + 0.5 * std::sin(2 * kPi * (s.waveU * wu + s.waveV * wv) + s.phase);
            swell += s.amplitude * (wave * wave * 2 - 0.7); // sharper crests than troughs
        }
        // Wind waves: noise stretched across the wind, on lattice axes turned 45 degrees. Whole
        // cells along both turned axes per tile keep it wrapping.
        const double across = wu + wv, along = wv - wu;
        const double windWaves = fractalSum(wind_, 6 * across, 20 * along, 0.5, 4, 0.55, 6, 20);
        const double ripples = tiledNoise(ripples_, wu, wv, 32, 32, 3, 0.5);
        return swell + 0.8 * windWaves + 0.3 * ripples;
    }

    GradientNoise warpU_{101}, warpV_{102}, ripples_{103}, wind_{104}, foam_{105};
    Swell swells_[3] = {{6, 5, 0.35, 0.3}, {9, 4, 0.18, 1.9}, {4, 9, 0.12, 4.1}};
};

// ---- Sky on the inside of a sphere: s goes round, t from the bottom pole (0) to the top (1) -------

class Sky {
public:
    Rgb operator()(double u, double v) const
    {
        const double t = 1 - v; // the bottom row of the image is t = 0
        const double elevation = (t - 0.5) * kPi;
        const double around = 2 * kPi * u;
        const double dx = std::cos(elevation) * std::cos(around);
        const double dy = std::cos(elevation) * std::sin(around);
        const double dz = std::sin(elevation);

        const Rgb zenith{0.16, 0.38, 0.78}, horizon{0.70, 0.81, 0.92}, below{0.42, 0.54, 0.66};
        const double up = clamp01(dz);
        Rgb sky =
            dz >= 0 ? mix(horizon, zenith, std::sqrt(up)) : mix(horizon, below, std::sqrt(clamp01(-dz)));

        // Clouds lie on a flat layer overhead: projecting the view direction onto it squeezes them
        // towards the horizon, and the projection stays smooth through the zenith.
        const double reach = 1 / (std::max(dz, 0.0) + 0.3);
        const double px = 3.2 * dx * reach, py = 3.2 * dy * reach;
        const double warpX = fractalSum(warp_, px, py, 0.3, 3, 0.5);
        const double warpY = fractalSum(warp_, px, py, 5.7, 3, 0.5);
        const double body = fractalSum(clouds_, px + 0.3 * warpX, py + 0.3 * warpY, 0.5, 5, 0.45);
        // Far clouds fade into the haze; right overhead the sky is kept mostly clear, since the
        // sphere's pole gathers a whole row of texels into one point.
        const double coverage =
            smoothstep(-0.05, 0.4, body) * smoothstep(0.03, 0.3, dz) * (1 - 0.8 * smoothstep(0.9, 1.0, dz));
        // Cloud bases are greyer, tops bright; a second look at the noise gives the puffs their relief.
        const double relief = fractalSum(clouds_, 2 * px + 11.0, 2 * py + 3.0, 2.5, 4, 0.5);
        const double lit = clamp01(0.6 + 0.9 * (body - 0.2) + 0.35 * relief);
        const Rgb cloud = mix(Rgb{0.70, 0.73, 0.80}, Rgb{0.99, 0.99, 1.0}, lit);
        sky = mix(sky, cloud, 0.95 * coverage);
        // Haze gathers near the horizon, on the clouds too.
        const double haze = std::exp(-std::abs(dz) * 7);
        return mix(sky, horizon, 0.55 * haze);
    }

private:
    GradientNoise clouds_{201}, warp_{202};
};

// ---- Sail cloth: cream canvas, a plain weave, horizontal panels sewn with two stitch rows -------

class SailCloth {
public:
    Rgb operator()(double u, double v) const
    {
        const Rgb cream{0.93, 0.91, 0.84};
        const int column = static_cast<int>(u * kSize), row = static_cast<int>(v * kSize);
        // Plain weave: warp and weft threads alternately on top, each thread a little uneven.
        const double over = ((column + row) & 1) ? 1 : -1;
        const double weftThread = tiledNoise(threads_, u, v, 2, kSize, 2, 0.5, 0.5);
        const double warpThread = tiledNoise(threads_, u, v, kSize, 2, 2, 0.5, 3.5);
        double shade = 1 + 0.018 * over + 0.03 * weftThread + 0.025 * warpThread;
        shade += 0.025 * tiledNoise(mottle_, u, v, 4, 4, 4);

        // Panels overlap at each seam: a doubled band a touch darker, stitched along both edges.
        const double panel = kSize / 4.0, seamWidth = 7;
        const double inPanel = std::fmod(v * kSize + kSize - 26, panel);
        double tint = 0;
        if (inPanel < seamWidth) {
            shade -= 0.06;
            tint = 1;
            const bool stitchRow = std::abs(inPanel - 1.5) < 0.75 || std::abs(inPanel - 5.5) < 0.75;
            const bool stitchOn = (column / 4) % 2 == 0; // 4 on, 4 off: whole stitches per tile
            if (stitchRow && stitchOn)
                shade -= 0.16;
        } else if (inPanel < seamWidth + 1.5) {
            shade -= 0.03; // the shadow under the overlap
        }
        const Rgb cloth = mix(cream, Rgb{0.90, 0.86, 0.76}, 0.5 * tint);
        return cloth * shade;
    }

private:
    GradientNoise threads_{301}, mottle_{302};
};

// ---- Woods: planks of grain, rings and fibres, told apart by colour, plank layout and figure ----

struct WoodStyle {
    std::uint32_t seed;
    Rgb earlyWood, lateWood; // the light and dark parts of each growth ring
    bool grainAcross;        // grain runs down the image (t) instead of along it (s)
    int planks;              // planks across the tile; 1 = one solid piece
    int jointsPerRow;        // butt joints along each plank row; 0 = full-length planks
    double ringsPerPlank;    // growth rings over a plank's width (flat-sawn) or the tile (straight)
    bool flatSawn;           // cathedral arches from a board cut across the rings
    double waviness;         // how far the rings wander, in ring widths
    double figure;           // contrast of the growth rings
    double fibres;           // contrast of the fine streaks along the grain
    double tint;             // how much one plank's colour differs from the next
    double seamPixels;       // width of the dark joint between planks
    Rgb seam;                // its colour (a shadow line, or black caulking)
    double groove;           // light bevel beside each seam, as on tongue-and-groove lining
    double ribbon;           // light/dark bands along the grain, as on quarter-sawn interlocked wood
};

class Wood {
public:
    explicit Wood(const WoodStyle& style)
        : style_(style), warp_(style.seed), fibres_(style.seed + 1), bend_(style.seed + 2),
          ribbon_(style.seed + 3)
    {
    }

    Rgb operator()(double u, double v) const
    {
        const WoodStyle& s = style_;
        const double along = s.grainAcross ? v : u, across = s.grainAcross ? u : v;
        const double plankPixels = static_cast<double>(kSize) / s.planks;
        const double plankPosition = across * s.planks;
        const int plank = static_cast<int>(std::floor(plankPosition)) % s.planks;
        const double acrossPlank = plankPosition - std::floor(plankPosition); // 0..1 over its width

        // Butt joints are staggered from row to row; each piece between them is its own board.
        int piece = 0;
        double alongPiece = along; // 0..1 over the board's length between joints
        if (s.jointsPerRow > 0) {
            const double shifted = (along - randomUnit(s.seed, plank, 7)) * s.jointsPerRow;
            piece = static_cast<int>(std::floor(fract(shifted / s.jointsPerRow) * s.jointsPerRow));
            alongPiece = fract(shifted);
        }
        const std::uint32_t board = hashOf(s.seed, plank, piece, 11);

        const double wobble = tiledNoise(warp_, along, across, 3, 6, 3);
        double ring;
        if (s.flatSawn) {
            // Rings are circles round the pith, which lies beside the board; the saw runs at a slant
            // through the log's depth, so they show up as nested arches.
            const double pith = randomUnit(board, 1) * 2 - 0.5;
            const double slant = (randomUnit(board, 2) - 0.5) * 1.4;
            const double bend = fractalSum(bend_, alongPiece * 2, randomUnit(board, 3) * 50, 0.5, 3, 0.5);
            const double offAxis = acrossPlank - pith;
            const double deep = 0.9 + slant * (alongPiece - 0.5) + 0.25 * bend;
            ring = std::sqrt(offAxis * offAxis + deep * deep) * s.ringsPerPlank + s.waviness * wobble;
        } else {
            ring = across * s.ringsPerPlank + s.waviness * wobble + randomUnit(board, 4) * 10;
        }
        // Light early wood, then late wood darkening and ending sharply at the next ring.
        const double inRing = fract(ring);
        const double late = smoothstep(0.58, 0.9, inRing) * (1 - smoothstep(0.94, 1.0, inRing));

        const double streaks = tiledNoise(fibres_, along, across, 2, 96, 3, 0.6, 0.5);
        const double fine = tiledNoise(fibres_, along, across, 8, 256, 2, 0.5, 7.5);

        Rgb c = mix(s.earlyWood, s.lateWood, clamp01(s.figure * late + 0.25 + 0.2 * wobble));
        double shade = 1 + s.fibres * (0.6 * streaks + 0.4 * fine);
        shade *= 1 + s.tint * (2 * randomUnit(board, 5) - 1);
        if (s.ribbon > 0) {
            const double band =
                std::sin(2 * kPi * (across * 9 + 0.35 * tiledNoise(ribbon_, along, across, 2, 4, 2)));
            shade *= 1 + s.ribbon * band;
        }
        c = c * shade;

        // Joints: distance to the nearest plank edge or butt joint, in texels.
        double edge = s.planks > 1 ? std::min(acrossPlank, 1 - acrossPlank) * plankPixels : kSize;
        if (s.jointsPerRow > 0)
            edge = std::min(edge, std::min(alongPiece, 1 - alongPiece) * kSize / s.jointsPerRow);
        if (edge < s.seamPixels / 2)
            return s.seam;
        if (s.groove > 0) {
            const double bevel = 1 - smoothstep(s.seamPixels / 2, s.seamPixels / 2 + 2.0, edge);
            c = c * (1 + s.groove * bevel);
        }
        const double edgeShadow = 1 - smoothstep(s.seamPixels / 2, s.seamPixels / 2 + 1.5, edge);
        return c * (1 - 0.12 * edgeShadow);
    }

private:
    WoodStyle style_;
    GradientNoise warp_, fibres_, bend_, ribbon_;
};

// Hull sides: four varnished mahogany strakes, reddish, flat-sawn, one butt joint per strake.
const WoodStyle kHullPlanks{.seed = 401,
                            .earlyWood = {0.66, 0.33, 0.18},
                            .lateWood = {0.36, 0.14, 0.07},
                            .grainAcross = false,
                            .planks = 4,
                            .jointsPerRow = 1,
                            .ringsPerPlank = 16,
                            .flatSawn = true,
                            .waviness = 0.4,
                            .figure = 0.5,
                            .fibres = 0.10,
                            .tint = 0.08,
                            .seamPixels = 1.5,
                            .seam = {0.12, 0.05, 0.03},
                            .groove = 0,
                            .ribbon = 0};

// Side decks and linings: narrow golden pine boards, strongly figured, with a V-groove at each edge.
const WoodStyle kLining{.seed = 402,
                        .earlyWood = {0.90, 0.72, 0.46},
                        .lateWood = {0.66, 0.42, 0.20},
                        .grainAcross = false,
                        .planks = 8,
                        .jointsPerRow = 2,
                        .ringsPerPlank = 16,
                        .flatSawn = true,
                        .waviness = 0.5,
                        .figure = 0.85,
                        .fibres = 0.07,
                        .tint = 0.06,
                        .seamPixels = 1.2,
                        .seam = {0.30, 0.18, 0.08},
                        .groove = 0.10,
                        .ribbon = 0};

// Spars and rudder: one pale spruce piece, long straight close grain running down the image.
const WoodStyle kSpars{.seed = 403,
                       .earlyWood = {0.93, 0.85, 0.68},
                       .lateWood = {0.76, 0.62, 0.42},
                       .grainAcross = true,
                       .planks = 1,
                       .jointsPerRow = 0,
                       .ringsPerPlank = 48,
                       .flatSawn = false,
                       .waviness = 0.25,
                       .figure = 0.7,
                       .fibres = 0.06,
                       .tint = 0,
                       .seamPixels = 0,
                       .seam = {0, 0, 0},
                       .groove = 0,
                       .ribbon = 0};

// Cockpit floor: sixteen narrow teak planks, straight grained, laid in black caulking.
const WoodStyle kTeakFloor{.seed = 404,
                           .earlyWood = {0.68, 0.48, 0.26},
                           .lateWood = {0.48, 0.31, 0.15},
                           .grainAcross = false,
                           .planks = 16,
                           .jointsPerRow = 1,
                           .ringsPerPlank = 40,
                           .flatSawn = false,
                           .waviness = 0.8,
                           .figure = 0.45,
                           .fibres = 0.16,
                           .tint = 0.10,
                           .seamPixels = 2.5,
                           .seam = {0.05, 0.04, 0.035},
                           .groove = 0,
                           .ribbon = 0};

// Foredeck, bulkhead and tiller: two wide boards of dark sapele with its ribbon stripe.
const WoodStyle kDarkBoards{.seed = 405,
                            .earlyWood = {0.46, 0.25, 0.15},
                            .lateWood = {0.28, 0.13, 0.07},
                            .grainAcross = false,
                            .planks = 2,
                            .jointsPerRow = 0,
                            .ringsPerPlank = 44,
                            .flatSawn = false,
                            .waviness = 0.5,
                            .figure = 0.35,
                            .fibres = 0.08,
                            .tint = 0.05,
                            .seamPixels = 1.2,
                            .seam = {0.08, 0.04, 0.02},
                            .groove = 0,
                            .ribbon = 0.18};

struct Texture {
    const char* fileName;
    Shader shade;
    int samples;
};

} // namespace
} // namespace texgen

int main(int argc, char** argv)
{
    using namespace texgen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "texgen: cannot create %s\n", argv[1]);
        return 1;
    }
    const Texture textures[] = {
        {"texture2.bmp", Sea{}, 2},          {"sky.bmp", Sky{}, 3},
        {"voile.bmp", SailCloth{}, 1},       {"bois.bmp", Wood{kHullPlanks}, 2},
        {"bois2.bmp", Wood{kLining}, 2},     {"bois10.bmp", Wood{kSpars}, 2},
        {"bois13.bmp", Wood{kTeakFloor}, 2}, {"bois7.bmp", Wood{kDarkBoards}, 2},
    };
    for (const Texture& texture : textures) {
        const QString path = folder.filePath(QString::fromLatin1(texture.fileName));
        if (!render(texture.shade, texture.samples).save(path, "BMP")) {
            std::fprintf(stderr, "texgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
