#include "interact/ContextMenus.h"

#include "model/Document.h"
#include "render/CoordinateMapping.h"

#include <cstring>

namespace {
const char kPopupLabel[] = "Velmora(&G)...";
const char kPasteLabel[] = "貼り付け(&P)";
}  // namespace

LRESULT CALLBACK PopupMenuCallback(int code, WPARAM /*view*/, LPARAM data) {
    if (code == HPI_MENU_LABEL && data) {
        *reinterpret_cast<LPCSTR*>(data) = kPopupLabel;
    }
    return 0;
}

LRESULT CALLBACK PasteMenuCallback(int code, WPARAM /*view*/, LPARAM data) {
    switch (code) {
        case HPI_MENU_RUN: {
            if (!data) {
                break;
            }
            UINT view = HPI_GetActiveView();
            // The host's record holds the position the menu was opened at,
            // at byte offset 8, in the datum of the view's map.
            MapMouseData event;
            std::memcpy(&event, reinterpret_cast<const void*>(data), sizeof event);
            EventPosToStorage(HPI_GetMap(view), &event);
            CDrawLayer* layer = g_document.GetCurrentLayer(0);
            if (layer) {
                g_document.PasteClipboard(layer, event.pos.lat, event.pos.lon);
                HPI_UpdateView(view, 1);
            }
            break;
        }
        case HPI_MENU_ENABLED:
            if (data) {
                *reinterpret_cast<int*>(data) = g_document.m_clipboard.GetSize() > 0 ? 1 : 0;
            }
            break;
        case HPI_MENU_LABEL:
            if (data) {
                *reinterpret_cast<LPCSTR*>(data) = kPasteLabel;
            }
            break;
        default:
            break;
    }
    return 0;
}
