// The 3D view's software renderer: the scene's height field seen from above
// at a slant, in an orthographic projection, one column of voxels a sample,
// lit as the scene was lit when it was coloured.
#pragma once

#include <cstdint>

#include "View3d.h"

constexpr double VIEW3D_TILT_MIN = 10;
constexpr double VIEW3D_TILT_MAX = 90;
constexpr double VIEW3D_ZOOM_MIN = 0.25;
constexpr double VIEW3D_ZOOM_MAX = 16;
constexpr uint32_t VIEW3D_SKY = 0xC8D8E8;   // 0x00RRGGBB behind the terrain
constexpr uint32_t VIEW3D_SLAB = 0x6B5A48;  // the earth under it
constexpr double VIEW3D_SLAB_SHARE = 0.02;  // its thickness, of the scene's side

// Where the scene is seen from.
struct Camera3d {
    double turn = 0;   // degrees the eye looks towards, 0 north, 90 east
    double tilt = 45;  // degrees the eye stands above the horizon; 90 looks straight down
    double zoom = 1;   // 1 fits the scene's side into the picture's shorter one
};

// Renders into width x height pixels, rows top-down, each 0x00RRGGBB.
void RenderScene3d(const Scene3d& scene, const Camera3d& camera, int width, int height, uint32_t* pixels);
