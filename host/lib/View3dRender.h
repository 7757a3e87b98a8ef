// The 3D view's software renderer: the scene's height field seen from above
// at a slant, in an orthographic projection about the point the eye looks
// at, one column of voxels a sample, lit as the scene was lit when it was
// coloured. A low eye sees the land as far as the horizon a lens of
// VIEW3D_FIELD_DEGREES would show, and the sky above it.
#pragma once

#include <cstdint>

#include "View3d.h"

constexpr double VIEW3D_TILT_MIN = 10;
constexpr double VIEW3D_TILT_MAX = 90;
constexpr double VIEW3D_ZOOM_MIN = 0.25;
constexpr double VIEW3D_ZOOM_MAX = 64;
constexpr uint32_t VIEW3D_SKY = 0xC8D8E8;     // 0x00RRGGBB: the haze where no land is, up to the horizon
constexpr uint32_t VIEW3D_ZENITH = 0x5A8CC8;  // the sky at the picture's top
// The vertical field of the lens whose horizon the low eye sees: with the
// eye this many degrees down or less, the horizon lies inside the picture.
constexpr double VIEW3D_FIELD_DEGREES = 45;
// The share of the picture's width and depth the framed ground fills at most.
constexpr double VIEW3D_FRAME_SHARE = 0.9;
// Opening zooms are whole steps of this, the same on every build.
constexpr double VIEW3D_ZOOM_STEP = 1.0 / 16;
constexpr uint32_t VIEW3D_SLAB = 0x6B5A48;  // the earth under it
constexpr double VIEW3D_SLAB_SHARE = 0.02;  // its thickness, of the scene's side

// Where the scene is seen from.
struct Camera3d {
    double turn = 0;   // degrees the eye looks towards, 0 north, 90 east
    double tilt = 45;  // degrees the eye stands above the horizon; 90 looks straight down
    double zoom = 1;   // 1 fits the scene's side into the picture's shorter one
    // The ground at the picture's middle, in units east and north of the
    // scene's middle: turning, tilting and zooming keep it there.
    double centreX = 0;
    double centreY = 0;
};

// A box of ground in the 3D map's units (PosToUnits).
struct GroundBox3d {
    double west = 0, south = 0, east = 0, north = 0;
};

// The camera that opens on a box of ground: looking north at the default
// tilt, at the box's middle, zoomed so that the box fills at most
// VIEW3D_FRAME_SHARE of the picture's width and of its height (the zoom a
// whole VIEW3D_ZOOM_STEP, within VIEW3D_ZOOM_MIN..MAX). A box without area
// or outside the scene frames the whole scene.
Camera3d FrameCamera3d(const Scene3d& scene, const GroundBox3d& box, int width, int height);
// The picture's row of the horizon the eye sees (where the lens's would
// be), below 0 when it lies above the picture.
double HorizonRow3d(const Scene3d& scene, const Camera3d& camera, int width, int height);

// Renders into width x height pixels, rows top-down, each 0x00RRGGBB.
void RenderScene3d(const Scene3d& scene, const Camera3d& camera, int width, int height, uint32_t* pixels);
