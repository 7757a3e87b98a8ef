// The host's 3D view: one at a time, over a square of the 3D map's blocks
// around the map view's centre. The 3D map is in WGS 84; its terrain origin
// is fixed at 20° N 120° E, and 40 units make one block side (a block is
// 30" of latitude by 45" of longitude). The scene keeps the terrain's height
// at every sample (one a unit) and the colour the hooks gave it; turning,
// tilting and zooming render from those again.
#pragma once

#include <PluginIf.h>

#include <cstdint>
#include <vector>

class PluginRegistry;

constexpr UINT HOST_VIEW3D_ID = 0x3D01;
constexpr UINT HOST_MAP3D_ID = 0x3D02;
constexpr UINT HOST_COVER_MAP_ID = 0x3D03;

constexpr double VIEW3D_ORIGIN_LAT = 20.0;
constexpr double VIEW3D_ORIGIN_LON = 120.0;
constexpr double VIEW3D_BLOCK_LAT = 30.0 / 3600.0;  // degrees
constexpr double VIEW3D_BLOCK_LON = 45.0 / 3600.0;
constexpr int VIEW3D_BLOCK_UNITS = 40;               // units along a block side
constexpr double VIEW3D_LAT_SCALE = VIEW3D_BLOCK_LAT / VIEW3D_BLOCK_UNITS;  // degrees a unit
constexpr double VIEW3D_LON_SCALE = VIEW3D_BLOCK_LON / VIEW3D_BLOCK_UNITS;
constexpr int VIEW3D_COLUMN_OFFSET = 8;  // block column of unit x 0
constexpr int VIEW3D_COVER_DIVISION = 4;  // cover blocks a 3D block side holds
constexpr int VIEW3D_SCENE_BLOCKS = 16;   // blocks along the scene's side
constexpr int VIEW3D_SCENE_SAMPLES = VIEW3D_SCENE_BLOCKS * VIEW3D_BLOCK_UNITS;
// Metres of ground in one unit north-south, the unit heights are given in.
constexpr double VIEW3D_UNIT_METRES = VIEW3D_LAT_SCALE * 111320.0;
// The view shows the ground taller than it is, so that the gentle relief of
// a scene a few blocks across can be seen (and lit): its lowest to highest
// sample stand this share of the scene's side, but never less than as
// they are nor more than VIEW3D_EXAGGERATION_MAX times taller.
constexpr double VIEW3D_RELIEF_SHARE = 0.1;
constexpr double VIEW3D_EXAGGERATION_MAX = 40.0;

// A block of the grid: row R (north from the origin) and column L.
struct Block3d {
    int row = 0;
    int column = 0;
};

// The block holding the sample at units (x, y).
Block3d BlockOfUnits(double x, double y);
// The block's code, R1 L1 R2 L2 R3 L3 written as decimal digits.
DWORD EncodeBlock(Block3d block);
Block3d DecodeBlock(DWORD code);
// Units of a WGS 84 position, and the position of units.
void PosToUnits(const tagGEOPOS& wgs84, double* x, double* y);
tagGEOPOS UnitsToPos(double x, double y);

// What the hooks were given and what came of it.
struct Scene3d {
    tagGEOPOS centre{};        // WGS 84
    Block3d centreBlock;
    std::vector<DWORD> codes;  // row-major, from the south-west block
    double x0 = 0;             // units of the first sample's corner
    double y0 = 0;
    int side = 0;              // samples along each side
    std::vector<float> heights;   // units, row-major from the south
    std::vector<uint32_t> colours;  // 0x00RRGGBB as the hooks left it
    std::vector<uint32_t> shaded;   // the same, lit
    float minHeight = 0;
    float maxHeight = 0;
    double exaggeration = 1;  // of the heights, as shown and lit
    long long samplesColoured = 0;
    long long samplesChanged = 0;
};

// The scene's place around a WGS 84 centre: its centre block, the codes
// of its blocks and where its samples lie; blocks along a side (the view
// uses VIEW3D_SCENE_BLOCKS). No samples yet.
Scene3d PlanScene3d(const tagGEOPOS& centre, int blocks);
// The samples of a planned scene: heights, normals and base colours, then
// one HOOK3D_COLOUR to every hook of kind 6 of the registry a sample (in
// registration order), then the lighting.
void ColourScene3d(Scene3d* scene, const PluginRegistry& plugins);

// The block codes of a square of blocks around a centre block, row-major
// from the south-west corner.
std::vector<DWORD> SceneBlockCodes(Block3d centre, int blocks);
