// Each picture column is a line across the ground in the direction the eye
// looks (the projection is orthographic), walked from the near edge to the
// far one: a sample higher on the screen than everything nearer in that
// column fills the pixels from its top down to what is already drawn.
#include "View3dRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr int RENDER_THREADS_MAX = 8;
constexpr int RENDER_COLUMNS_MIN = 64;  // columns a thread is worth

struct Projection {
    double fx, fy;    // the ground direction the eye looks along
    double rx, ry;    // the picture's right on the ground
    double cx, cy;    // the ground at the picture's middle, from the scene's middle
    double sinTilt, cosTilt;
    double scale;     // pixels a unit
    double heightMid; // the height shown at the picture's middle
    double halfSide;
    double sight;     // how far past the middle the eye sees the land, in units
    double horizonRow;
    int width, height;
};

uint32_t Blend(uint32_t from, uint32_t to, double share) {
    auto channel = [&](int shift) {
        double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(a + (b - a) * share)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

Projection Project(const Scene3d& scene, const Camera3d& camera, int width, int height) {
    const double degree = std::numbers::pi / 180.0;
    double turn = camera.turn * degree;
    double tilt = std::clamp(camera.tilt, VIEW3D_TILT_MIN, VIEW3D_TILT_MAX) * degree;
    Projection p{};
    p.fx = std::sin(turn);
    p.fy = std::cos(turn);
    p.rx = std::cos(turn);
    p.ry = -std::sin(turn);
    p.halfSide = scene.side / 2.0;
    p.cx = std::clamp(camera.centreX, -p.halfSide, p.halfSide);
    p.cy = std::clamp(camera.centreY, -p.halfSide, p.halfSide);
    p.sinTilt = std::sin(tilt);
    p.cosTilt = camera.tilt >= VIEW3D_TILT_MAX ? 0.0 : std::cos(tilt);
    p.scale = std::clamp(camera.zoom, VIEW3D_ZOOM_MIN, VIEW3D_ZOOM_MAX) * std::min(width, height) / scene.side;
    // The ground at the middle stands at the middle, whatever its height.
    int i = std::clamp(static_cast<int>(std::floor(p.cx + p.halfSide)), 0, scene.side - 1);
    int j = std::clamp(static_cast<int>(std::floor(p.cy + p.halfSide)), 0, scene.side - 1);
    p.heightMid = scene.heights[static_cast<size_t>(j) * static_cast<size_t>(scene.side) + static_cast<size_t>(i)];
    p.width = width;
    p.height = height;
    // The lens's horizon lies focal * tan(tilt) above the middle; flat land
    // at distance w lies w * sin(tilt) * scale above it.
    double focal = height / 2.0 / std::tan(VIEW3D_FIELD_DEGREES / 2.0 * degree);
    p.sight = p.cosTilt > 0 ? focal / (p.cosTilt * p.scale) : 1e300;
    p.horizonRow = p.cosTilt > 0 ? height / 2.0 - focal * p.sinTilt / p.cosTilt : -1.0;
    return p;
}

// Above the horizon the sky, from the deeper blue at the top down to the
// haze at the horizon; below it, where no land is drawn, the haze.
void FillSky(const Projection& p, uint32_t* pixels) {
    for (int row = 0; row < p.height; ++row) {
        double centre = row + 0.5;
        uint32_t colour = centre < p.horizonRow ? Blend(VIEW3D_ZENITH, VIEW3D_SKY, centre / p.horizonRow)
                                                : VIEW3D_SKY;
        std::fill(pixels + static_cast<size_t>(row) * static_cast<size_t>(p.width),
                  pixels + static_cast<size_t>(row + 1) * static_cast<size_t>(p.width), colour);
    }
}

// The first row whose centre lies at y or below; a centre the walk's step
// lands on, give or take the rounding, counts as below.
int FirstRowBelow(double y) { return static_cast<int>(std::ceil(y - 0.5 - 1e-9)); }

void RenderColumns(const Scene3d& scene, const Projection& p, int first, int last, uint32_t* pixels) {
    const int side = scene.side;
    const double halfW = p.width / 2.0, halfH = p.height / 2.0;
    const double e = scene.exaggeration * p.cosTilt;
    // The slab of earth the scene stands on, below its lowest sample.
    const double slabPixels = VIEW3D_SLAB_SHARE * side * p.cosTilt * p.scale;
    // Height on the screen above the ground's line, in units, at the
    // scene's lowest and highest samples.
    const double liftLow = (scene.minHeight - p.heightMid) * e;
    const double liftHigh = (scene.maxHeight - p.heightMid) * e;
    // Steps of a pixel on flat ground, but no longer than a sample.
    const double step = std::min(1.0, 1.0 / (p.scale * p.sinTilt));
    for (int column = first; column < last; ++column) {
        double u = (column + 0.5 - halfW) / p.scale;
        // Where the walk crosses w = 0, from the scene's middle.
        double bx = p.cx + u * p.rx, by = p.cy + u * p.ry;
        // The walk's part inside the scene's square.
        double wNear = -1e300, wFar = 1e300;
        bool inside = true;
        for (int axis = 0; axis < 2 && inside; ++axis) {
            double start = axis == 0 ? bx : by, along = axis == 0 ? p.fx : p.fy;
            if (std::fabs(along) < 1e-12) {
                inside = std::fabs(start) < p.halfSide;
                continue;
            }
            double a = (-p.halfSide - start) / along, b = (p.halfSide - start) / along;
            wNear = std::max(wNear, std::min(a, b));
            wFar = std::min(wFar, std::max(a, b));
        }
        // ... and the part that can reach the picture's rows.
        wNear = std::max(wNear, (-halfH / p.scale - liftHigh) / p.sinTilt);
        wFar = std::min(wFar, (halfH / p.scale - liftLow) / p.sinTilt);
        // ... and that the eye sees before the horizon.
        wFar = std::min(wFar, p.sight);
        if (!inside || wNear >= wFar) continue;
        // Steps of a pixel start on a row's centre, so that ground at the
        // middle height shows what lies under each pixel's centre.
        const double rowsPerUnit = p.scale * p.sinTilt;
        if (rowsPerUnit > 1) wNear = (halfH - 0.5 - std::floor(halfH - 0.5 - wNear * rowsPerUnit)) / rowsPerUnit;
        int bottom = p.height;  // rows from here down are drawn
        bool nearEdge = true;
        for (double w = wNear; w < wFar && bottom > 0; w += step) {
            double x = bx + w * p.fx + p.halfSide, y = by + w * p.fy + p.halfSide;
            int i = std::clamp(static_cast<int>(x), 0, side - 1);
            int j = std::clamp(static_cast<int>(y), 0, side - 1);
            size_t at = static_cast<size_t>(j) * static_cast<size_t>(side) + static_cast<size_t>(i);
            double lift = (scene.heights[at] - p.heightMid) * e;
            double top = halfH - (w * p.sinTilt + lift) * p.scale;
            if (top >= bottom) continue;
            // The ground stands on the scene's floor: below it, nothing.
            double base = halfH - (w * p.sinTilt + liftLow) * p.scale;
            int from = std::max(0, FirstRowBelow(top));
            int to = std::min(bottom, FirstRowBelow(base) + 1);
            uint32_t colour = scene.shaded[at];
            for (int row = from; row < to; ++row) pixels[static_cast<size_t>(row) * static_cast<size_t>(p.width) + column] = colour;
            if (nearEdge) {  // the walk's first sample stands at the scene's near edge
                int slabEnd = std::min(bottom, FirstRowBelow(base + slabPixels) + 1);
                for (int row = std::max(0, to); row < slabEnd; ++row)
                    pixels[static_cast<size_t>(row) * static_cast<size_t>(p.width) + column] = VIEW3D_SLAB;
                nearEdge = false;
            }
            bottom = std::min(bottom, from);
        }
    }
}

}  // namespace

void RenderScene3d(const Scene3d& scene, const Camera3d& camera, int width, int height, uint32_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels) return;
    if (scene.side <= 0 || scene.heights.empty()) {
        std::fill(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height), VIEW3D_SKY);
        return;
    }
    const Projection p = Project(scene, camera, width, height);
    FillSky(p, pixels);

    int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, RENDER_THREADS_MAX);
    threads = std::max(1, std::min(threads, width / RENDER_COLUMNS_MIN));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(RenderColumns, std::cref(scene), std::cref(p), width * t / threads,
                             width * (t + 1) / threads, pixels);
    RenderColumns(scene, p, 0, width / threads, pixels);
    for (std::thread& worker : workers) worker.join();
}

double HorizonRow3d(const Scene3d& scene, const Camera3d& camera, int width, int height) {
    if (width <= 0 || height <= 0 || scene.side <= 0 || scene.heights.empty()) return -1;
    return Project(scene, camera, width, height).horizonRow;
}

Camera3d FrameCamera3d(const Scene3d& scene, const GroundBox3d& box, int width, int height) {
    Camera3d camera;
    if (width <= 0 || height <= 0 || scene.side <= 0) return camera;
    double half = scene.side / 2.0;
    double midX = scene.x0 + half, midY = scene.y0 + half;
    double west = std::max(box.west, scene.x0), east = std::min(box.east, scene.x0 + scene.side);
    double south = std::max(box.south, scene.y0), north = std::min(box.north, scene.y0 + scene.side);
    if (!(east > west) || !(north > south)) return camera;
    camera.centreX = (west + east) / 2.0 - midX;
    camera.centreY = (south + north) / 2.0 - midY;
    // Looking north, the box's width lies across the picture and its depth
    // foreshortened up it.
    double sinTilt = std::sin(camera.tilt * std::numbers::pi / 180.0);
    double scale = VIEW3D_FRAME_SHARE * std::min(width / (east - west), height / ((north - south) * sinTilt));
    double zoom = scale * scene.side / std::min(width, height);
    zoom = std::floor(zoom / VIEW3D_ZOOM_STEP) * VIEW3D_ZOOM_STEP;
    camera.zoom = std::clamp(zoom, VIEW3D_ZOOM_MIN, VIEW3D_ZOOM_MAX);
    return camera;
}
