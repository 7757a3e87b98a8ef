// The map view's painting and the view changes that lead to it.
#include <vplatform/system.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BaseMapSource.h"
#include "MapSession.h"

namespace {

// The base map goes through a DIB section: rendered per pixel, then copied
// onto the paint context in one blit. False when the DIB could not be made.
bool BlitBaseMap(HDC dc, BaseMapSource& map, const MapView& view, int mapDatum, DatumConverter& datums) {
    SIZE size = view.ViewSize();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;  // bottom-up, as a base map renders it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        if (dib) DeleteObject(dib);
        return false;
    }
    map.Render(view, mapDatum, datums, static_cast<BYTE*>(bits));
    HDC memory = CreateCompatibleDC(dc);
    bool copied = false;
    if (memory) {
        HGDIOBJ previous = SelectObject(memory, dib);
        copied = BitBlt(dc, 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY) != FALSE;
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    DeleteObject(dib);
    return copied;
}

}  // namespace

void MapSession::PaintMapView(HWND hwnd) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    SIZE size = m_view.ViewSize();
    if (!dc || hwnd != m_windows.mapView || size.cx <= 0 || size.cy <= 0) {
        EndPaint(hwnd, &paint);
        return;
    }
    m_painting = true;
    if (BlitBaseMap(dc, *m_baseMap, m_view, ViewDatum(), m_datum)) ++m_mapPaints;

    LayerDrawRecord record{};
    // The view's own edges, running on past ±180° as far as it reaches: a
    // layer reads the span from them, also when the view is wider than the world.
    record.northWest = m_view.PixelToSpanPos(POINT{0, 0});
    record.southEast = m_view.PixelToSpanPos(POINT{size.cx - 1, size.cy - 1});
    record.dc = dc;
    record.viewRect = RECT{0, 0, size.cx, size.cy};
    // A layer may register another layer while it draws, so walk a copy.
    std::vector<LayerRecord> layers = m_plugins.Layers();
    for (const LayerRecord& layer : layers) {
        LayerDrawRecord copy = record;  // a layer that scribbles on it must not mislead the next
        layer.callback(LAYER_DRAW, VIEW_ID, reinterpret_cast<LPARAM>(&copy));
    }
    m_painting = false;
    EndPaint(hwnd, &paint);
    if (m_baseMap->ReadsPending()) SetTimer(hwnd, TILE_TIMER_ID, TILE_TIMER_MS, nullptr);
    // A running tool's band was painted over; save the new map and draw it again.
    RedrawBandAfterPaint();
}

void MapSession::TakeArrivedTiles() {
    HWND view = m_windows.mapView;
    bool arrived = m_baseMap->TakeArrivals();
    if (!m_baseMap->ReadsPending() && view) KillTimer(view, TILE_TIMER_ID);
    if (arrived) RepaintView();
}

void MapSession::UpdateView(UINT view, int redraw) {
    if (!IsView(view)) return;
    ++m_updateCount;
    if (redraw) RepaintView();
}

void MapSession::RepaintView() {
    HWND view = m_windows.mapView;
    if (!view || !IsWindow(view)) return;
    InvalidateRect(view, nullptr, TRUE);
    // A layer that asks for a repaint while it draws gets it from the next
    // turn of the message loop, not from a paint nested in this one.
    if (!m_painting) UpdateWindow(view);
}

bool MapSession::SetViewSize(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_VIEW_SIDE || height > MAX_VIEW_SIDE) return false;
    if (!m_windows.main || !IsWindow(m_windows.main)) return false;
    RECT placed{};
    GetWindowRect(m_windows.main, &placed);
    // The frame's caption and borders come on top of the client area that
    // holds the parts.
    RECT client{};
    GetClientRect(m_windows.main, &client);
    int frameWidth = (placed.right - placed.left) - (client.right - client.left);
    int frameHeight = (placed.bottom - placed.top) - (client.bottom - client.top);
    int mainWidth = HOST_PANEL_AREA_WIDTH + width + HOST_FEATURE_BAR_WIDTH + frameWidth;
    int mainHeight = height + FrameStripsHeight(m_windows) + frameHeight;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (placed.left + mainWidth > screenWidth || placed.top + mainHeight > screenHeight)
        vp::SetScreenSize(std::max<int>(screenWidth, placed.left + mainWidth),
                          std::max<int>(screenHeight, placed.top + mainHeight));
    // WM_SIZE lays the parts out again.
    MoveWindow(m_windows.main, placed.left, placed.top, mainWidth, mainHeight, TRUE);
    RepaintView();
    return true;
}

void MapSession::ConvertDatum(const tagGEOPOS& source, tagGEOPOS* target, int fromDatum, int toDatum) {
    double lon = source.lon;
    m_datum.Convert(source, target, fromDatum, toDatum);
    double turn = target->lon - lon;
    if (std::fabs(turn) > 180.0 && std::isfinite(turn)) target->lon = lon + std::remainder(turn, 360.0);
}

bool MapSession::SetBaseMapDatum(int datum) {
    int fixed = m_baseMap->FixedDatum();
    if (fixed >= 0 && datum != fixed) return false;
    m_baseMapDatum = datum;
    return true;
}

bool MapSession::SwitchBaseMapDatum(int datum) {
    int fixed = m_baseMap->FixedDatum();
    if (fixed >= 0 && datum != fixed) return false;
    tagGEOPOS centre = m_view.Centre();
    ConvertDatum(centre, &centre, m_baseMapDatum, datum);
    m_baseMapDatum = datum;
    m_view.SetCentre(centre);
    RepaintView();
    return true;
}

void MapSession::SetBaseMap(std::unique_ptr<BaseMapSource> map) {
    if (!map) return;
    m_baseMap = std::move(map);
    int fixed = m_baseMap->FixedDatum();
    if (fixed >= 0 && fixed != m_baseMapDatum) {
        SwitchBaseMapDatum(fixed);
        return;
    }
    RepaintView();
}
