// The 3D map's block grid and the scene the 3D view shows.
#include "View3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PluginRegistry.h"
#include "Terrain.h"

namespace {

// Where the scene's light comes from: the north-west, 45° up, as hill
// shading is lit.
constexpr double LIGHT_X = -0.5;
constexpr double LIGHT_Y = 0.5;
// With the other two components this makes a vector of length one (0.25 + 0.25 + 0.5 = 1), so the
// shading divides by the normal's length alone. A change to one component needs the others
// rescaled.
constexpr double LIGHT_Z = 0.70710678118654752;
constexpr double AMBIENT = 0.3;

// Red goes in the high byte, the reverse of a COLORREF: {1, 0.5, 0} gives 0xFF8000. The clamp
// matters because hooks may leave a channel outside 0 to 1, which would otherwise spill into its
// neighbour.
uint32_t PackColour(const double rgb[3]) {
    auto channel = [](double value) {
        return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
    };
    return channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
}

// The callbacks of every kind 6 hook, in registration order.
std::vector<HPI_CALLBACK> View3dHooks(const PluginRegistry& plugins) {
    std::vector<HPI_CALLBACK> hooks;
    for (const HookRecord& hook : plugins.Hooks())
        if (hook.kind == HPI_HOOK_VIEW3D) hooks.push_back(hook.entry.callback);
    return hooks;
}

}  // namespace

// The column offset is added after the division, so whoever turns a column back into units must
// take it off first, as PlanScene3d does.
Block3d BlockOfUnits(double x, double y) {
    int ix = static_cast<int>(std::trunc(x));
    int iy = static_cast<int>(std::trunc(y));
    return Block3d{iy / VIEW3D_BLOCK_UNITS, ix / VIEW3D_BLOCK_UNITS + VIEW3D_COLUMN_OFFSET};
}

// Row and column digits alternate, coarse to fine: 800s, then 8s, then single blocks. Row 4321,
// column 2347 splits into 5, 40, 1 and 2, 93, 3, giving 502409313. Columns must stay below 80000,
// or their 800s carry into the row's digits.
DWORD EncodeBlock(Block3d block) {
    int r = block.row, l = block.column;
    long long code = static_cast<long long>(r / 800) * 100000000LL + static_cast<long long>(l / 800) * 1000000LL +
                     static_cast<long long>((r % 800) / 8) * 10000LL + static_cast<long long>((l % 800) / 8) * 100LL +
                     (r % 8) * 10LL + (l % 8);
    return static_cast<DWORD>(code);
}

// Undoes EncodeBlock: 502409313 gives row 5 * 800 + 40 * 8 + 1 = 4321. Digits are not checked, so
// a code ending in 08 yields column 8, which EncodeBlock writes as 100.
Block3d DecodeBlock(DWORD code) {
    long long c = code;
    Block3d block;
    block.row = static_cast<int>((c / 100000000LL) * 800 + ((c % 1000000LL) / 10000LL) * 8 + (c % 100LL) / 10);
    block.column = static_cast<int>(((c % 100000000LL) / 1000000LL) * 800 + ((c % 10000LL) / 100LL) * 8 + c % 10LL);
    return block;
}

void PosToUnits(const tagGEOPOS& wgs84, double* x, double* y) {
    *x = (wgs84.lon - VIEW3D_ORIGIN_LON) / VIEW3D_LON_SCALE;
    *y = (wgs84.lat - VIEW3D_ORIGIN_LAT) / VIEW3D_LAT_SCALE;
}

// Each axis depends on its own coordinate alone, which lets ColourScene3d pass 0 for the one it
// does not need.
tagGEOPOS UnitsToPos(double x, double y) {
    return tagGEOPOS{y * VIEW3D_LAT_SCALE + VIEW3D_ORIGIN_LAT, x * VIEW3D_LON_SCALE + VIEW3D_ORIGIN_LON};
}

// Row by row from the lowest row and column. An even count has no middle, so 4 blocks run from
// centre - 2 to centre + 1. A negative count would ask reserve for an enormous size.
std::vector<DWORD> SceneBlockCodes(Block3d centre, int blocks) {
    std::vector<DWORD> codes;
    codes.reserve(static_cast<size_t>(blocks) * static_cast<size_t>(blocks));
    for (int r = 0; r < blocks; ++r)
        for (int l = 0; l < blocks; ++l)
            codes.push_back(EncodeBlock(Block3d{centre.row - blocks / 2 + r, centre.column - blocks / 2 + l}));
    return codes;
}

Scene3d PlanScene3d(const tagGEOPOS& centre, int blocks) {
    Scene3d scene;
    scene.centre = centre;
    double cx = 0, cy = 0;
    PosToUnits(centre, &cx, &cy);
    scene.centreBlock = BlockOfUnits(cx, cy);
    scene.codes = SceneBlockCodes(scene.centreBlock, blocks);
    scene.side = blocks * VIEW3D_BLOCK_UNITS;
    // The scene's low corner in units. It must halve the block count exactly as SceneBlockCodes
    // does, or the samples would not lie on the listed blocks.
    scene.x0 = static_cast<double>(scene.centreBlock.column - blocks / 2 - VIEW3D_COLUMN_OFFSET) * VIEW3D_BLOCK_UNITS;
    scene.y0 = static_cast<double>(scene.centreBlock.row - blocks / 2) * VIEW3D_BLOCK_UNITS;
    return scene;
}

// Needs side, x0 and y0 from PlanScene3d. The sample counters are added to, not reset, so a second
// run on one scene counts on.
void ColourScene3d(Scene3d* target, const PluginRegistry& plugins) {
    Scene3d& scene = *target;
    const int side = scene.side;

    // Heights with a border of one sample, for the normals at the edges;
    // detail down to twice the spacing, as the 2D map takes it in.
    const int padded = side + 2;
    const double finestMetres = 2.0 * VIEW3D_UNIT_METRES;
    std::vector<double> cosLons(static_cast<size_t>(padded)), sinLons(static_cast<size_t>(padded));
    for (int i = 0; i < padded; ++i) {
        // Padded index i is sample i - 1, taken at its middle: index 1 lies at x0 + 0.5, index 0
        // half a unit outside the scene.
        double lon = UnitsToPos(scene.x0 + i - 0.5, 0).lon * std::numbers::pi / 180.0;
        cosLons[static_cast<size_t>(i)] = std::cos(lon);
        sinLons[static_cast<size_t>(i)] = std::sin(lon);
    }
    std::vector<double> metres(static_cast<size_t>(padded) * static_cast<size_t>(padded));
    for (int j = 0; j < padded; ++j) {
        double lat = UnitsToPos(0, scene.y0 + j - 0.5).lat * std::numbers::pi / 180.0;
        TerrainElevationsAlongLatitude(std::cos(lat), std::sin(lat), cosLons.data(), sinLons.data(),
                                       static_cast<size_t>(padded), finestMetres,
                                       metres.data() + static_cast<size_t>(j) * static_cast<size_t>(padded));
    }
    // Heights in the same unit as the sample spacing, so that height differences are slopes
    // directly.
    auto unitsAt = [&](int i, int j) {  // padded indexes
        return metres[static_cast<size_t>(j) * static_cast<size_t>(padded) + static_cast<size_t>(i)] /
               VIEW3D_UNIT_METRES;
    };

    const size_t count = static_cast<size_t>(side) * static_cast<size_t>(side);
    scene.heights.resize(count);
    scene.colours.resize(count);
    scene.shaded.resize(count);
    // Only the scene's own samples count here; the border is left out.
    double lowest = unitsAt(1, 1), highest = lowest;
    for (int j = 1; j <= side; ++j)
        for (int i = 1; i <= side; ++i) {
            lowest = std::min(lowest, unitsAt(i, j));
            highest = std::max(highest, unitsAt(i, j));
        }
    scene.minHeight = static_cast<float>(lowest);
    scene.maxHeight = static_cast<float>(highest);
    double relief = static_cast<double>(scene.maxHeight) - scene.minHeight;
    // Stretches the relief towards a set share of the scene's side, but never flattens it below
    // its true height. Flat ground takes 1, which avoids dividing by zero.
    scene.exaggeration = relief > 0 ? std::clamp(VIEW3D_RELIEF_SHARE * side / relief, 1.0, VIEW3D_EXAGGERATION_MAX)
                                    : 1.0;
    std::vector<HPI_CALLBACK> hooks = View3dHooks(plugins);
    // Counts hooks of every kind, so a new one of another kind also causes a harmless
    // re-collection.
    size_t hooksSeen = plugins.Hooks().size();
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            size_t at = static_cast<size_t>(j) * static_cast<size_t>(side) + static_cast<size_t>(i);
            double height = unitsAt(i + 1, j + 1);
            // Central difference across two sample spacings: neighbours at 3 and 5 give a slope of
            // 1.
            double dx = (unitsAt(i + 2, j + 1) - unitsAt(i, j + 1)) / 2.0;
            double dy = (unitsAt(i + 1, j + 2) - unitsAt(i + 1, j)) / 2.0;
            // The fourth value is the upward part of the unit normal before exaggeration: 1 on
            // level ground, about 0.71 at a slope of 1.
            tagSAMPLE3D sample{scene.x0 + i + 0.5, scene.y0 + j + 0.5, height, 1.0 / std::sqrt(dx * dx + dy * dy + 1.0),
                               1.0};
            COLORREF base = ElevationColour(height * VIEW3D_UNIT_METRES);
            double rgb[3] = {GetRValue(base) / 255.0, GetGValue(base) / 255.0, GetBValue(base) / 255.0};
            const double given[3] = {rgb[0], rgb[1], rgb[2]};
            // A hook may register another while it runs: the next sample
            // goes to it too, as the host's other hooks would.
            if (plugins.Hooks().size() != hooksSeen) {
                hooks = View3dHooks(plugins);
                hooksSeen = plugins.Hooks().size();
            }
            // All hooks share one array, so each sees the colour its predecessors left. Both
            // pointers are to locals that end with this sample.
            for (HPI_CALLBACK hook : hooks)
                hook(HOOK3D_COLOUR, reinterpret_cast<WPARAM>(rgb), reinterpret_cast<LPARAM>(&sample));
            ++scene.samplesColoured;
            if (rgb[0] != given[0] || rgb[1] != given[1] || rgb[2] != given[2]) ++scene.samplesChanged;
            scene.heights[at] = static_cast<float>(height);

            scene.colours[at] = PackColour(rgb);

            // Lambert shading of the relief as the renderer shows it.
            double nx = -dx * scene.exaggeration, ny = -dy * scene.exaggeration;
            // At least 1, so the division below is always defined.
            double length = std::sqrt(nx * nx + ny * ny + 1.0);
            double lambert = std::max(0.0, (nx * LIGHT_X + ny * LIGHT_Y + LIGHT_Z) / length);
            // Runs from 0.3 facing away to 1 facing the light; level ground gets 0.3 + 0.7 *
            // 0.707, about 0.79.
            double light = AMBIENT + (1.0 - AMBIENT) * lambert;
            double lit[3] = {rgb[0] * light, rgb[1] * light, rgb[2] * light};
            scene.shaded[at] = PackColour(lit);
        }
    }
}
