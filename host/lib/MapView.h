// The map view's projection: Web Mercator at a centre and a zoom, over the
// map view window's client area. Positions are in the datum of the view's map.
#pragma once

#include <PluginIf.h>

class MapView {
public:
    static constexpr double DEFAULT_LAT = 35.681;   // Tokyo station
    static constexpr double DEFAULT_LON = 139.767;
    static constexpr double DEFAULT_ZOOM = 14;

    void SetWindow(HWND hwnd) { m_hwnd = hwnd; }
    HWND Window() const { return m_hwnd; }

    // Longitudes are kept within ±180°.
    void SetCentre(const tagGEOPOS& centre);
    const tagGEOPOS& Centre() const { return m_centre; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    double Zoom() const { return m_zoom; }

    // The client size of the view window; 0 x 0 without a window.
    SIZE ViewSize() const;

    // Moves the centre so the map follows the pointer by (dx, dy) pixels, as
    // when the user drags it; longitudes wrap, latitudes stop at the
    // projection's edge.
    void Pan(int dx, int dy);
    // Changes the zoom so that the place under the pixel stays under it, as
    // a wheel turned over the map does.
    void ZoomAbout(POINT pixel, double zoom);

    // The place under a pixel, its longitude within 180° of the centre's:
    // continuous across any view narrower than the world, so that a line or
    // a box drawn over the 180th meridian does not go round the globe (it
    // runs a little past ±180°); the far copies of a wider view give the
    // places of the copy at the centre.
    tagGEOPOS PixelToPos(POINT pixel) const;
    // The place under a pixel, its longitude running on past ±180° as far as
    // the view reaches: the view's own edges, also when it is wider than
    // the world.
    tagGEOPOS PixelToSpanPos(POINT pixel) const;
    // Rounds to the nearest pixel; true when it lies inside rect, or inside
    // the view when rect is null. The longitude is taken as given (a figure
    // keeps its shape past ±180°) unless its column lies outside rect's and
    // a copy of the world puts it inside: then the x of that copy, the one
    // nearest the view's centre when several do.
    bool PosToPixel(const tagGEOPOS& pos, POINT* pixel, const RECT* rect) const;

    // The whole world's width (and height) in pixels at the view's zoom.
    double WorldWidth() const;
    // Where a view pixel lies on that world: pixels east of 180° W and
    // south of the projection's northern edge, so that tiled maps can be
    // cut along the same grid at every centre.
    void WorldPixel(POINT pixel, double* gx, double* gy) const;

private:

    HWND m_hwnd = nullptr;
    tagGEOPOS m_centre{DEFAULT_LAT, DEFAULT_LON};
    double m_zoom = DEFAULT_ZOOM;
};

// Metres along the geodesic between a and b on the ellipsoid of the datum
// (Bessel 1841 for Tokyo, WGS 84 otherwise).
double GeodesicDistance(const tagGEOPOS& a, const tagGEOPOS& b, int datum);
