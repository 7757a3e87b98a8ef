// The host's own map context menu, shown on a right click that no layer
// took. It carries the plug-ins' entries: each popup's label, and under it
// the child entries the user can run. Headless, the menu goes through the
// modal driver, which records the request and answers with the chosen
// command; in an interactive run it is a popup menu at the pointer, each
// plug-in's entries in a submenu, that the person chooses from.
#include <vplatform/modal_driver.h>

#include <algorithm>
#include <vector>

#include "MapSession.h"
#include "MouseData.h"

namespace {

// The menu's caption in the modal record.
constexpr char MAP_MENU_CAPTION[] = "Map";

}  // namespace

// The request's text lists the menu one entry a line: a popup's label,
// then its children indented as "  ID LABEL", with " (disabled)" after a
// child that cannot run now. The command to answer with is the child's id.
void MapSession::ShowMapMenu(POINT pixel) {
    std::vector<ContextMenuItem> items = m_plugins.ContextMenus();
    std::vector<UINT> runnable;
    std::string text;
    for (const ContextMenuItem& popup : items) {
        if (popup.parent != 0) continue;
        text += m_plugins.ContextMenuLabel(popup) + "\n";
        for (const ContextMenuItem& child : items) {
            if (child.parent != popup.id) continue;
            bool enabled = m_plugins.ContextMenuEnabled(child);
            text += "  " + std::to_string(child.id) + " " + m_plugins.ContextMenuLabel(child) + (enabled ? "" : " (disabled)") +
                    "\n";
            if (enabled) runnable.push_back(child.id);
        }
    }
    vp::ModalRequest request;
    request.kind = "menu";
    request.text = text;
    request.caption = MAP_MENU_CAPTION;
    UINT chosen = vp::GetModalDriver().Interactive() ? TrackMapMenu(items) : vp::GetModalDriver().AnswerMenu(request);
    // A popup's id, a disabled child or a made-up number runs nothing.
    if (std::find(runnable.begin(), runnable.end(), chosen) == runnable.end()) return;
    for (const ContextMenuItem& child : items) {
        if (child.id != chosen) continue;
        MapMouseData data = MakeMouseData(m_view, pixel);
        child.callback(HPI_MENU_RUN, child.id, reinterpret_cast<LPARAM>(&data));
        return;
    }
}

// The popup menu a person sees, at the pointer: each plug-in's label an
// item that opens its entries as a submenu, as the plug-in registered them
// (greyed when it has none). Answers the command chosen, 0 for none.
UINT MapSession::TrackMapMenu(const std::vector<ContextMenuItem>& items) {
    HMENU menu = CreatePopupMenu();
    for (const ContextMenuItem& popup : items) {
        if (popup.parent != 0) continue;
        HMENU submenu = CreatePopupMenu();
        for (const ContextMenuItem& child : items) {
            if (child.parent != popup.id) continue;
            AppendMenuA(submenu, MF_STRING | (m_plugins.ContextMenuEnabled(child) ? 0 : MF_GRAYED), child.id,
                        m_plugins.ContextMenuLabel(child).c_str());
        }
        UINT empty = GetMenuItemCount(submenu) > 0 ? 0u : static_cast<UINT>(MF_GRAYED);
        AppendMenuA(menu, MF_POPUP | empty, reinterpret_cast<UINT_PTR>(submenu), m_plugins.ContextMenuLabel(popup).c_str());
    }
    POINT at{};
    GetCursorPos(&at);
    auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_view.Window(), nullptr));
    DestroyMenu(menu);  // with its submenus
    return chosen;
}
