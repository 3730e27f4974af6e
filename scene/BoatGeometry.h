// The boat's fixed shapes, as vertices (x, y, z) with texture coordinates (s, t), in the boat
// frame (+x to the bow, +y to port, z up), the rig frame or the rudder frame. The parts that
// change with the boat's state (wind arrow, sail bulge, rudder force line) are built when drawn.
#pragma once

struct BoatVertex {
    float x, y, z;
    float s, t;
};

namespace boat_geometry {

// Untextured: s and t are not sent.
inline constexpr BoatVertex kBowFloorPatch[] = {
    {4.5f, -0.75f, 0.01f, 0, 0},  {5.06f, -0.375f, 0.01f, 0, 0}, {5.25f, 0, 0.01f, 0, 0},
    {5.06f, 0.375f, 0.01f, 0, 0}, {4.5f, 0.75f, 0.01f, 0, 0},
};

inline constexpr BoatVertex kCockpitFloor[] = {
    {-1, -1.5f, 0.01f, 0, 0},
    {3, -1.5f, 0.01f, 1, 0},
    {3, 1.5f, 0.01f, 1, 1},
    {-1, 1.5f, 0.01f, 0, 1},
};

inline constexpr BoatVertex kForedeck[] = {
    {3, -2, 1.01f, 0, 0},
    {3.1f, -1.9f, 1.01f, 0.033f, 0.02f},
    {3.75f, -1.6f, 1.01f, 0.25f, 0.1f},
    {5, -1, 1.01f, 0.66f, 0.25f},
    {5.75f, -0.5f, 1.01f, 0.91f, 0.375f},
    {6, 0, 1.01f, 1, 0.5f},
    {5.75f, 0.5f, 1.01f, 0.91f, 0.63f},
    {5, 1, 1.01f, 0.66f, 0.75f},
    {3.75f, 1.6f, 1.01f, 0.25f, 0.9f},
    {3.1f, 1.9f, 1.01f, 0.033f, 0.98f},
    {3, 2, 1.01f, 0, 1},
};

// The −y side; the +y side is its mirror image.
inline constexpr BoatVertex kSidePlank[] = {
    {-1, -1.5f, 0, 0, 0},      {-1, -1.9f, 0.5f, 0, 0.5f}, {-1, -2, 1, 0, 1},    {3, -2, 1, 1, 1},
    {3, -1.9f, 0.5f, 1, 0.5f}, {3, -1.5f, 0, 1, 0},        {-1, -1.5f, 0, 0, 0},
};

// The +y side, as four quads from the deck edge down the lining to the floor; the −y side is its
// mirror image.
inline constexpr BoatVertex kSideDeckAndLining[] = {
    {-1, 2, 1, 0, 1.4f},    {-1, 1.3f, 1, 0, 1},    {3, 1.3f, 1, 1, 1},    {3, 2, 1, 1, 1.4f},
    {-1, 1.3f, 1, 0, 1},    {-1, 1.1f, 0.8f, 0, 0}, {3, 1.1f, 0.8f, 1, 0}, {3, 1.3f, 1, 1, 1},
    {-1, 1.1f, 0.8f, 0, 0}, {-1, 0.9f, 0.6f, 0, 1}, {3, 0.9f, 0.6f, 1, 1}, {3, 1.1f, 0.8f, 1, 0},
    {-1, 0.9f, 0.6f, 0, 0}, {-1, 0.8f, 0, 0, 1},    {3, 0.8f, 0, 1, 1},    {3, 0.9f, 0.6f, 1, 0},
};

inline constexpr BoatVertex kForwardBulkhead[] = {
    {3, -1.1f, 0, 0, 0.25f},      {3, -1.5f, 0.5f, 0.05f, 0.5f}, {3, -1.6f, 1, 0, 1},     {3, 1.6f, 1, 1, 1},
    {3, 1.5f, 0.5f, 0.95f, 0.5f}, {3, 1.1f, 0, 0.75f, 0.25f},    {3, -1.1f, 0, 0, 0.25f},
};

inline constexpr BoatVertex kTransom[] = {
    {-1, -1.5f, 0, 0, 0.25f},      {-1, -1.9f, 0.5f, 0.05f, 0.5f}, {-1, -2, 1, 0, 1},        {-1, 2, 1, 1, 1},
    {-1, 1.9f, 0.5f, 0.95f, 0.5f}, {-1, 1.5f, 0, 0.75f, 0.25f},    {-1, -1.5f, 0, 0, 0.25f},
};

// The −y side: along the deck line at z = 1 to the tip, back along the bottom at z = 0, up the
// bulkhead edge. The +y side is its mirror image.
inline constexpr BoatVertex kBowSide[] = {
    {3, -2, 1, 0, 1},        {3.1f, -1.7f, 1, 0.03f, 1},    {3.75f, -1.5f, 1, 0.25f, 1},
    {5, -1, 1, 0.66f, 1},    {5.75f, -0.5f, 1, 0.91f, 1},   {6, 0, 1, 1, 1},
    {5.25f, 0, 0, 0.91f, 0}, {5.06f, -0.375f, 0, 0.66f, 0}, {4.5f, -0.75f, 0, 0.5f, 0},
    {3, -1.5f, 0, 0, 0},     {3, -1.9f, 0.5f, 0, 0.5f},     {3, -2, 1, 0, 1},
};

// Rudder frame: the blade's face at y = −0.05; the face at y = 0.05 is its mirror image.
inline constexpr BoatVertex kRudderFace[] = {
    {0, -0.05f, 1, 0.5f, 0},         {0, -0.05f, 0, 0, 0},    {-0.6f, -0.05f, 0, 0, 0.5f},
    {-0.3f, -0.05f, 1, 0.5f, 0.25f}, {0, -0.05f, 1, 0.5f, 0},
};

inline constexpr BoatVertex kRudderEdgeBand[] = {
    {0, -0.05f, 1, 1, 0},        {0, 0.05f, 1, 1, 0.1f},        {0, -0.05f, 0, 0.8f, 0},
    {0, 0.05f, 0, 0.8f, 0.1f},   {-0.6f, -0.05f, 0, 0.6f, 0},   {-0.6f, 0.05f, 0, 0.6f, 0.1f},
    {-0.3f, -0.05f, 1, 0.4f, 0}, {-0.3f, 0.05f, 1, 0.4f, 0.1f}, {0, -0.05f, 1, 0.2f, 0},
    {0, 0.05f, 1, 0.2f, 0.1f},
};

// Rig frame: a fan about the tack (0, 0, 2), up the mast to the head and down the leech to the
// clew. bulge is the factor of the sail's bulge b that a leech point stands out sideways by.
struct SailPoint {
    float x, bulge, z;
    float s, t;
};
inline constexpr SailPoint kSail[] = {
    {0, 0, 2, 0, 0},     {0, 0, 12, 3, 0},       {-1, 1.5f, 10, 2.4f, 0}, {-2, 2, 8, 1.8f, 0},
    {-3, 2, 6, 1.2f, 0}, {-4, 1.5f, 4, 0.6f, 0}, {-5, 0, 2, 0, 1},
};

} // namespace boat_geometry
