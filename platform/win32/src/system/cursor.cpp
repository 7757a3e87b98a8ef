// System cursors, module cursor resources and the current cursor.
#include "system/cursor.h"

#include <vplatform/resources.h>

#include <cmath>
#include <string>
#include <vector>
#include <functional>
#include <map>
#include <memory>

#include "system/handle_table.h"
#include "system/resources_internal.h"

namespace vp::impl {
namespace {

// Draws the built-in cursors from small geometric tests, or copies a module's cursor masks, and
// hands both out as handles. LoadCursorA builds a cursor on its first request and records the
// handle, so a later load of the same cursor returns the same handle. The cursors, both lookup
// maps and the current handle share one state object. FindCursor leads from a handle back to the
// masks, and CursorPixel turns those into a colour.
enum class Ink { Transparent, Black, White };

// The table holds the cursor objects, the maps only handles into it. Nothing in this code removes
// an entry.
struct CursorState {
    HandleTable<Cursor> m_cursors;
    std::map<uintptr_t, HCURSOR> m_system;                         // by IDC_ value
    // The instance is part of the key because two modules may use the same id for different
    // cursors.
    std::map<std::pair<HINSTANCE, UINT>, HCURSOR> m_fromResources;  // same handle for repeated loads
    HCURSOR m_current = nullptr;
};

// Created on first use and never deleted, so the handles still resolve while static objects are
// destroyed at exit.
CursorState& State() {
    static CursorState* g_cursors = new CursorState;
    return *g_cursors;
}

// Rewrites the pixel's bit in both masks, so any earlier ink is replaced: transparent is AND 1,
// XOR 0; black 0, 0; white 0, 1. The coordinates must lie within 0 to 31, as nothing here checks
// them. Pixel (10, 3) is byte 3 * 4 + 1 = 13, bit 0x80 >> 2 = 0x20.
void SetInk(Cursor& cursor, int x, int y, Ink ink) {
    int byte = y * (kCursorSize / 8) + x / 8;
    BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
    BYTE& andByte = cursor.m_and[byte];
    BYTE& xorByte = cursor.m_xor[byte];
    andByte = static_cast<BYTE>(ink == Ink::Transparent ? andByte | bit : andByte & ~bit);
    xorByte = static_cast<BYTE>(ink == Ink::White ? xorByte | bit : xorByte & ~bit);
}

using Shape = std::function<bool(int x, int y)>;

// Pixels of the shape on its edge get `edge`, inside ones `fill`.
void DrawShape(Cursor& cursor, const Shape& inside, Ink edge, Ink fill) {
    // Positions off the grid count as outside, so a shape touching the border gets its edge ink
    // there.
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kCursorSize && y < kCursorSize && inside(x, y);
    };
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            if (!in(x, y)) {
                SetInk(cursor, x, y, Ink::Transparent);
                continue;
            }
            // Only the four direct neighbours count; a gap on the diagonal alone does not make an
            // edge.
            bool onEdge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            SetInk(cursor, x, y, onEdge ? edge : fill);
        }
    }
}

// Even-odd test of a pixel's centre against a polygon.
bool InPolygon(const std::vector<POINT>& points, int x, int y) {
    // The corners are whole numbers, so a centre at a half never lies level with one.
    double px = x + 0.5;
    double py = y + 0.5;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
        // The first test passes only when the edge's ends lie on opposite sides of py, so yj - yi
        // is never zero in the division. For the arrow's pixel (0, 0), the edge from (12, 12) to
        // (0, -1) crosses at x = 12 * 1.5 / 13, about 1.38, right of 0.5, and flips the result
        // once: inside.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Returns null for an id without a drawing, which LoadCursorA passes on as a null handle.
std::unique_ptr<Cursor> MakeSystemCursor(uintptr_t id) {
    auto cursor = std::make_unique<Cursor>();
    Cursor& c = *cursor;
    switch (id) {
        case 32512: {  // arrow: tip at the top left, the hot spot
            c.m_name = "arrow";
            c.m_hotSpot = POINT{0, 0};
            // The outline starts above the top row so the tip pixel itself is drawn.
            std::vector<POINT> outline{{0, -1}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}};
            DrawShape(c, [&](int x, int y) { return InPolygon(outline, x, y); }, Ink::Black, Ink::White);
            break;
        }
        case 32513:  // I-beam
            c.m_name = "ibeam";
            c.m_hotSpot = POINT{15, 15};
            DrawShape(
                c,
                [](int x, int y) {
                    bool stem = x >= 15 && x <= 16 && y >= 5 && y <= 26;
                    bool serif = x >= 12 && x <= 19 && ((y >= 4 && y <= 5) || (y >= 26 && y <= 27));
                    return stem || serif;
                },
                Ink::Black, Ink::Black);
            break;
        case 32514:  // wait: an hourglass
            c.m_name = "wait";
            c.m_hotSpot = POINT{15, 15};
            DrawShape(
                c,
                [](int x, int y) {
                    if (y < 4 || y > 27) return false;
                    if (y <= 6 || y >= 25) return x >= 7 && x <= 24;
                    // Measured from 15.5, the middle of the grid, so both halves mirror. Row 7
                    // gives 8.5 * 0.75 + 1 = 7.375, columns 9 to 22; row 15 gives 1.375, a waist
                    // of columns 15 and 16.
                    double half = std::fabs(y - 15.5) * 0.75 + 1.0;
                    return std::fabs(x - 15.5) <= half;
                },
                Ink::Black, Ink::White);
            break;
        case 32515:  // cross: thin cross hairs
            c.m_name = "cross";
            c.m_hotSpot = POINT{15, 15};
            DrawShape(
                c,
                [](int x, int y) {
                    return (x == 15 && y >= 4 && y <= 26 && y != 15) || (y == 15 && x >= 4 && x <= 26);
                },
                Ink::Black, Ink::Black);
            break;
        case 32646:  // size all: four arrows from the centre
            c.m_name = "sizeall";
            c.m_hotSpot = POINT{15, 15};
            DrawShape(
                c,
                [](int x, int y) {
                    int dx = std::abs(x - 15), dy = std::abs(y - 15);
                    bool bars = (dx <= 1 && dy <= 11) || (dy <= 1 && dx <= 11);
                    // The heads narrow outwards: at dy 8 dx may reach 6, at dy 13 only 1.
                    bool headsY = dy >= 8 && dy <= 13 && dx <= 13 - dy + 1;
                    bool headsX = dx >= 8 && dx <= 13 && dy <= 13 - dx + 1;
                    return bars || headsY || headsX;
                },
                Ink::Black, Ink::White);
            break;
        case 32649:  // hand: a pointing finger, the hot spot at its tip
            c.m_name = "hand";
            c.m_hotSpot = POINT{6, 1};
            DrawShape(
                c,
                [](int x, int y) {
                    bool finger = x >= 5 && x <= 8 && y >= 1 && y <= 12;
                    bool palm = x >= 5 && x <= 17 && y >= 10 && y <= 24 && !(x >= 15 && y >= 22);
                    return finger || palm;
                },
                Ink::Black, Ink::White);
            break;
        default:
            return nullptr;
    }
    return cursor;
}

}  // namespace

const Cursor* FindCursor(HCURSOR cursor) { return State().m_cursors.Find(HandleValue(cursor)); }

// Reads the bits in the layout SetInk writes.
COLORREF CursorPixel(const Cursor& cursor, int x, int y) {
    if (x < 0 || y < 0 || x >= kCursorSize || y >= kCursorSize) {
        return CLR_NONE;
    }
    int byte = y * (kCursorSize / 8) + x / 8;
    BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
    bool andBit = cursor.m_and[byte] & bit;
    bool xorBit = cursor.m_xor[byte] & bit;
    if (andBit) {
        // AND 1 + XOR 1 inverts the screen; shown as transparent here.
        return CLR_NONE;
    }
    return xorBit ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

}  // namespace vp::impl

using namespace vp::impl;

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    UINT resourceId = 0;
    if (!ResourceIdFromName(name, &resourceId)) {
        return nullptr;
    }
    uintptr_t id = resourceId;
    CursorState& state = State();
    // Without an instance the id names a system cursor.
    if (!instance) {
        if (auto it = state.m_system.find(id); it != state.m_system.end()) {
            return it->second;
        }
        auto cursor = MakeSystemCursor(id);
        // A failure is not recorded, so the next load tries again.
        if (!cursor) {
            return nullptr;
        }
        HCURSOR handle = ToHandle<HCURSOR>(state.m_cursors.Add(std::move(cursor)));
        state.m_system[id] = handle;
        return handle;
    }
    auto key = std::make_pair(instance, static_cast<UINT>(id));
    if (auto it = state.m_fromResources.find(key); it != state.m_fromResources.end()) {
        return it->second;
    }
    const vp::ResourceEntry* entry = vp::FindModuleResource(instance, vp::RES_CURSOR, static_cast<UINT>(id));
    if (!entry || !entry->data) {
        return nullptr;
    }
    const auto* resource = static_cast<const vp::CursorResource*>(entry->data);
    // Both masks are needed, since the copies below read 32 * 32 / 8 = 128 bytes from each.
    if (!resource->andMask || !resource->xorMask) {
        return nullptr;
    }
    auto cursor = std::make_unique<Cursor>();
    cursor->m_name = "resource:" + ModuleNameOf(instance) + ":" + std::to_string(id);
    cursor->m_hotSpot = POINT{resource->hotX, resource->hotY};
    std::copy(resource->andMask, resource->andMask + kCursorMaskBytes, cursor->m_and.begin());
    std::copy(resource->xorMask, resource->xorMask + kCursorMaskBytes, cursor->m_xor.begin());
    HCURSOR handle = ToHandle<HCURSOR>(state.m_cursors.Add(std::move(cursor)));
    state.m_fromResources[key] = handle;
    return handle;
}

// Null is accepted and leaves no current cursor. A handle FindCursor does not know changes
// nothing, yet the previous cursor is returned all the same.
HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    CursorState& state = State();
    HCURSOR previous = state.m_current;
    if (!cursor || FindCursor(cursor)) {
        state.m_current = cursor;
    }
    return previous;
}

HCURSOR WINAPI GetCursor() { return State().m_current; }
