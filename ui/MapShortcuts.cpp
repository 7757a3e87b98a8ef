#include "ui/MapShortcuts.h"

#include "interact/ContextMenus.h"
#include "interact/HitTracker.h"
#include "model/Document.h"
#include "model/PluginIds.h"
#include "render/CoordinateMapping.h"
#include "res/resource.h"
#include "ui/ToolPalette.h"

#include <PluginIf.h>

#include <utility>

namespace {

enum Shortcut { SHORTCUT_UNDO, SHORTCUT_REDO, SHORTCUT_DELETE, SHORTCUT_COPY, SHORTCUT_CUT, SHORTCUT_PASTE };

struct ShortcutKey {
    UINT key;
    bool control;
    bool shift;
    Shortcut shortcut;
};

constexpr ShortcutKey kShortcutKeys[] = {
    {'Z', true, false, SHORTCUT_UNDO},       {'Y', true, false, SHORTCUT_REDO}, {'Z', true, true, SHORTCUT_REDO},
    {VK_DELETE, false, false, SHORTCUT_DELETE}, {'C', true, false, SHORTCUT_COPY}, {'X', true, false, SHORTCUT_CUT},
    {'V', true, false, SHORTCUT_PASTE},
};

bool Held(int key) { return GetKeyState(key) < 0; }

const ShortcutKey* ShortcutOf(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || Held(VK_MENU)) return nullptr;
    for (const ShortcutKey& entry : kShortcutKeys) {
        if (msg.wParam == entry.key && Held(VK_CONTROL) == entry.control && Held(VK_SHIFT) == entry.shift) {
            return &entry;
        }
    }
    return nullptr;
}

// The map view, and the palette beside it as a program's tool bar; not the
// layer list, where Delete means a layer, nor a dialog, whose fields keep
// their keys.
// Only from Load to Close, while the menu window lives.
bool TypedOnTheMap(HWND target, UINT view) {
    if (!g_menuWnd) return false;
    HWND map = HPI_GetHwnd(view);
    HWND palette = g_toolPalette ? g_toolPalette->GetSafeHwnd() : nullptr;
    return target && ((map && target == map) || (palette && (target == palette || IsChild(palette, target))));
}

// The first selected figure of the current layer, -1 for none.
int SelectedFigure(CDrawLayer* layer) {
    for (int i = 0; layer && i < layer->m_shapes.GetSize(); ++i) {
        const CDrawShape& shape = std::as_const(layer->m_shapes)[i];
        if (shape.m_inUse && shape.m_selected) return i;
    }
    return -1;
}

// As a click on the palette's button: posted, so that it runs once the
// loop's hook has returned.
bool PressPaletteButton(int id) {
    HWND palette = g_toolPalette ? g_toolPalette->GetSafeHwnd() : nullptr;
    if (!palette) return false;
    PostMessageA(palette, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(palette, id)));
    return true;
}

// As the figure menu's command on the selected figure, the whole figure
// (no vertex of it); posted, as the menu's command arrives after the menu.
// The figure menu does not open while the lock is set, nor do these.
bool RunFigureCommand(UINT view, int command) {
    CDrawLayer* layer = g_document.GetCurrentLayer(0);
    int figure = SelectedFigure(layer);
    if (g_editLock || figure < 0) return false;
    // As the right button does, a drag under way ends first.
    if (g_hitTracker.IsDragging()) g_hitTracker.CancelDrag(view);
    HandleRecord record = {};
    record.figure = figure;
    tagGEOPOS nowhere = {0, 0};
    g_menuWnd->SetContext(layer, record, HIT_NONE, nowhere);
    g_menuWnd->PostMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
    return true;
}

// The map menu pastes where it was opened; the key pastes under the pointer
// when it is over the map, else in the middle of the view, where the figures
// are seen.
bool Paste(UINT view) {
    HWND map = HPI_GetHwnd(view);
    if (!map || g_document.m_clipboard.GetSize() == 0) return false;
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == map) {
        ScreenToClient(map, &at);
    } else {
        RECT client{};
        GetClientRect(map, &client);
        at = POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    }
    tagGEOPOS position;
    PixelToStoragePos(view, at.x, at.y, &position);
    PasteClipboardAt(view, position);
    return true;
}

}  // namespace

BOOL RunMapShortcut(const MSG& msg) {
    const ShortcutKey* entry = ShortcutOf(msg);
    UINT view = HPI_GetActiveView();
    if (!entry || !TypedOnTheMap(msg.hwnd, view)) return FALSE;
    switch (entry->shortcut) {
        case SHORTCUT_UNDO:
            return PressPaletteButton(IDC_UNDO);
        case SHORTCUT_REDO:
            return PressPaletteButton(IDC_REDO);
        case SHORTCUT_DELETE:
            return RunFigureCommand(view, ID_FIGURE_DELETE);
        case SHORTCUT_COPY:
            return RunFigureCommand(view, ID_FIGURE_COPY);
        case SHORTCUT_CUT:
            return RunFigureCommand(view, ID_FIGURE_CUT);
        case SHORTCUT_PASTE:
            return Paste(view);
    }
    return FALSE;
}
