/*
 * Converts between geographic positions and pixels of the view window by way of a square Web
 * Mercator world, 256 pixels wide at zoom 0 and twice as wide with each further zoom step. A
 * position becomes a global pixel on that world; its distance from the centre's global pixel, plus
 * half the client size, gives the view pixel, and the way back undoes the same steps. All
 * conversions share the centre, the zoom and the window, and the client size is read afresh at
 * each call, so results follow a resize.
 */
#include "MapView.h"

#include <cmath>
#include <numbers>

namespace {

// Web Mercator stops where the square world ends.
constexpr double MERCATOR_MAX_LAT = 85.05112877980659;
// Well below the 2147483647 a 32-bit LONG can hold, so a clamped coordinate survives rounding into
// a POINT.
constexpr double PIXEL_LIMIT = 1e9;

double GlobalX(double lon, double world) { return (lon + 180.0) / 360.0 * world; }

// Runs southward: the northern limit gives 0, the equator world / 2 and the southern limit world.
// Clamping comes first because the logarithm has no finite value at the poles.
double GlobalY(double lat, double world) {
    double clamped = std::fmax(-MERCATOR_MAX_LAT, std::fmin(MERCATOR_MAX_LAT, lat));
    double phi = clamped * std::numbers::pi / 180.0;
    return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * world;
}

// The inverse of GlobalX and GlobalY.
tagGEOPOS FromGlobal(double gx, double gy, double world) {
    tagGEOPOS pos;
    pos.lon = gx / world * 360.0 - 180.0;
    double n = std::numbers::pi * (1.0 - 2.0 * gy / world);
    pos.lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return pos;
}

}  // namespace

double MapView::WorldWidth() const { return 256.0 * std::exp2(m_zoom); }

SIZE MapView::ViewSize() const {
    RECT client{};
    if (!m_hwnd || !GetClientRect(m_hwnd, &client)) return SIZE{0, 0};
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void MapView::WorldPixel(POINT pixel, double* gx, double* gy) const {
    double world = WorldWidth();
    SIZE size = ViewSize();
    *gx = GlobalX(m_centre.lon, world) + (pixel.x - size.cx / 2.0);
    *gy = GlobalY(m_centre.lat, world) + (pixel.y - size.cy / 2.0);
}

void MapView::SetCentre(const tagGEOPOS& centre) {
    m_centre = centre;
    // Exactly 180 and -180 stay as given; beyond them 190 becomes -170.
    if (std::fabs(m_centre.lon) > 180.0) m_centre.lon = std::remainder(m_centre.lon, 360.0);
}

tagGEOPOS MapView::PixelToSpanPos(POINT pixel) const {
    double gx = 0;
    double gy = 0;
    WorldPixel(pixel, &gx, &gy);
    return FromGlobal(gx, gy, WorldWidth());
}

tagGEOPOS MapView::PixelToPos(POINT pixel) const {
    tagGEOPOS pos = PixelToSpanPos(pixel);
    // Only the far copies move: nearer pixels keep their numbers bit for bit.
    double offset = pos.lon - m_centre.lon;
    // With the centre at 179, a pixel at 182 keeps 182, while one at 379 is 200 away, which
    // remainder turns into -160, giving 19.
    if (std::fabs(offset) > 180.0) pos.lon = m_centre.lon + std::remainder(offset, 360.0);
    return pos;
}

void MapView::Pan(int dx, int dy) {
    double world = WorldWidth();
    // Dragging the map right moves the centre west, hence the minus. fmod keeps the sign of its
    // dividend, so in a world of 256 a result of -10 needs one world added to become 246.
    double gx = std::fmod(GlobalX(m_centre.lon, world) - dx, world);
    if (gx < 0) gx += world;
    double gy = std::fmax(0.0, std::fmin(world, GlobalY(m_centre.lat, world) - dy));
    tagGEOPOS centre = FromGlobal(gx, gy, world);
    centre.lat = std::fmax(-MERCATOR_MAX_LAT, std::fmin(MERCATOR_MAX_LAT, centre.lat));
    m_centre = centre;
}

void MapView::ZoomAbout(POINT pixel, double zoom) {
    SIZE size = ViewSize();
    double offsetX = pixel.x - size.cx / 2.0;
    double offsetY = pixel.y - size.cy / 2.0;
    double world = WorldWidth();
    // The pixel's place as a fraction of the world, which no zoom changes.
    double u = (GlobalX(m_centre.lon, world) + offsetX) / world;
    double v = (GlobalY(m_centre.lat, world) + offsetY) / world;
    // WorldWidth reads m_zoom, so u and v have to be taken before this assignment. From zoom 1 to
    // 2, with the centre at x 256 and the pixel 100 to its right, u is 356 / 512; in the new world
    // of 1024 that is 712, and the centre moves to 612.
    m_zoom = zoom;
    double newWorld = WorldWidth();
    double gx = std::fmod(u * newWorld - offsetX, newWorld);
    if (gx < 0) gx += newWorld;
    // Near the northern or southern edge this clamp wins over keeping the place under the pixel.
    double gy = std::fmax(0.0, std::fmin(newWorld, v * newWorld - offsetY));
    tagGEOPOS centre = FromGlobal(gx, gy, newWorld);
    centre.lat = std::fmax(-MERCATOR_MAX_LAT, std::fmin(MERCATOR_MAX_LAT, centre.lat));
    m_centre = centre;
}

bool MapView::PosToPixel(const tagGEOPOS& pos, POINT* pixel, const RECT* rect) const {
    double world = WorldWidth();
    SIZE size = ViewSize();
    double x = GlobalX(pos.lon, world) - GlobalX(m_centre.lon, world) + size.cx / 2.0;
    double y = GlobalY(pos.lat, world) - GlobalY(m_centre.lat, world) + size.cy / 2.0;
    RECT bounds = rect ? *rect : RECT{0, 0, size.cx, size.cy};
    // Rounded, x lands in [left, right) when it lies in [left - 0.5, right - 0.5).
    if (std::isfinite(x) && world > 0 && !(x >= bounds.left - 0.5 && x < bounds.right - 0.5)) {
        // The range of whole worlds that can be added to bring x inside; it is empty when no copy
        // fits. With a world of 256, bounds from 0 to 200 and x at 300, both ends come to -1, so x
        // becomes 44.
        double lowest = std::ceil((bounds.left - 0.5 - x) / world);
        double highest = std::ceil((bounds.right - 0.5 - x) / world) - 1;
        if (lowest <= highest) {
            double nearest = std::round((size.cx / 2.0 - x) / world);
            x += std::fmax(lowest, std::fmin(highest, nearest)) * world;
        }
    }
    // Far-off positions must not overflow the pixel type.
    x = std::fmax(-PIXEL_LIMIT, std::fmin(PIXEL_LIMIT, x));
    y = std::fmax(-PIXEL_LIMIT, std::fmin(PIXEL_LIMIT, y));
    POINT rounded{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    // Written even when the answer is false, so callers can draw towards points outside the
    // bounds.
    if (pixel) *pixel = rounded;
    return rounded.x >= bounds.left && rounded.x < bounds.right && rounded.y >= bounds.top &&
           rounded.y < bounds.bottom;
}
