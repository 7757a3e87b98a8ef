/*
 * Keeps what plug-ins register and calls them back. Each Add call checks its input, returns 0 when
 * it refuses, and otherwise stores a record under the next id of that kind's own counter; ids
 * start at 1 and are not handed out again after a removal. Later the host asks an item's callback
 * for its label and state, runs it, or passes events to the hooks of one kind. Panels are placed
 * into host windows looked up in m_windows at the time of the call, so those must be set by then.
 */
#include "PluginRegistry.h"

// ---- menus ----

UINT PluginRegistry::AddMenu(UINT pluginId, int positionCode, LPCSTR text, HPI_CALLBACK callback) {
    // The label, state and run calls use the callback without testing it, so an item lacking one
    // must never enter the list.
    if (!callback) return 0;
    MenuItem item;
    item.id = m_nextMenuId++;
    item.pluginId = pluginId;
    item.positionCode = positionCode;
    item.text = text ? text : "";
    item.callback = callback;
    m_menus.push_back(item);
    return item.id;
}

// The pointers lead into m_menus, and a later AddMenu may move its storage: use them before
// anything more is registered.
std::vector<const MenuItem*> PluginRegistry::MenuItems(int positionCode) const {
    std::vector<const MenuItem*> items;
    for (const MenuItem& item : m_menus)
        if (item.positionCode == positionCode) items.push_back(&item);
    return items;
}

std::string PluginRegistry::MenuLabel(const MenuItem& item) const {
    // The callback answers by writing a text pointer through lparam. If it leaves the null in
    // place, the registered text is used; otherwise the text is copied at once, so the plug-in's
    // buffer need not outlive this call.
    const char* label = nullptr;
    item.callback(HPI_MENU_LABEL, item.id, reinterpret_cast<LPARAM>(&label));
    return label ? std::string(label) : item.text;
}

bool PluginRegistry::MenuEnabled(const MenuItem& item) const {
    // Starts enabled, so a callback that ignores the question leaves its item usable.
    int enabled = 1;
    item.callback(HPI_MENU_ENABLED, item.id, reinterpret_cast<LPARAM>(&enabled));
    return enabled != 0;
}

void PluginRegistry::RunMenu(const MenuItem& item) { item.callback(HPI_MENU_RUN, item.id, 0); }

void PluginRegistry::RunMenuItemById(UINT itemId) {
    for (const MenuItem& item : m_menus) {
        if (item.id != itemId) continue;
        // Run from a copy: the item may register more items while it runs.
        MenuItem running = item;
        // The state is asked again at this moment, since it may have changed after the menu was
        // built; a disabled item does nothing.
        if (MenuEnabled(running)) RunMenu(running);
        return;
    }
}

UINT PluginRegistry::AddPopupContextMenu(UINT pluginId, UINT parent, HPI_CALLBACK callback, int flags) {
    if (!callback) return 0;
    ContextMenuItem item;
    item.id = m_nextContextMenuId++;
    item.pluginId = pluginId;
    item.parent = parent;
    item.callback = callback;
    item.flags = flags;
    m_contextMenus.push_back(item);
    return item.id;
}

// The popup must be registered first, and only an item with parent 0 counts as one, so this call
// cannot hang a child beneath another child. The child's flags stay 0.
UINT PluginRegistry::AddChildContextMenu(UINT pluginId, UINT popupId, HPI_CALLBACK callback) {
    bool popupKnown = false;
    for (const ContextMenuItem& item : m_contextMenus)
        if (item.id == popupId && item.parent == 0) popupKnown = true;
    if (!popupKnown || !callback) return 0;
    ContextMenuItem child;
    child.id = m_nextContextMenuId++;
    child.pluginId = pluginId;
    child.parent = popupId;
    child.callback = callback;
    m_contextMenus.push_back(child);
    return child.id;
}

std::string PluginRegistry::ContextMenuLabel(const ContextMenuItem& item) const {
    const char* label = nullptr;
    item.callback(HPI_MENU_LABEL, item.id, reinterpret_cast<LPARAM>(&label));
    // Context items hold no registered text to fall back on, so a silent callback gives an empty
    // label.
    return label ? std::string(label) : std::string();
}

bool PluginRegistry::ContextMenuEnabled(const ContextMenuItem& item) const {
    int enabled = 1;
    item.callback(HPI_MENU_ENABLED, item.id, reinterpret_cast<LPARAM>(&enabled));
    return enabled != 0;
}

// ---- panels and the feature bar ----

UINT PluginRegistry::AddDialogPanel(HWND window, LPCSTR title) {
    if (!window || !IsWindow(window)) return 0;
    // Placed before it is shown, so the panel does not first appear somewhere else.
    PlaceInside(window, m_windows.panelArea);
    ShowWindow(window, SW_SHOW);
    DialogPanel panel;
    panel.id = m_nextPanelId++;
    panel.window = window;
    panel.title = title ? title : "";
    m_panels.push_back(panel);
    return panel.id;
}

void PluginRegistry::DialogPanelMoved(UINT panelId, POINT at) {
    for (const DialogPanel& panel : m_panels) {
        // A panel whose window has since been destroyed is passed over, and then no move is
        // recorded. The pointer position is only remembered; it does not affect where the panel
        // docks.
        if (panel.id != panelId || !IsWindow(panel.window)) continue;
        PlaceInside(panel.window, m_windows.panelArea);
        m_lastPanelMove = PanelMove{panelId, at};
        return;
    }
}

bool PluginRegistry::RemoveDialogPanel(UINT panelId) {
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it) {
        if (it->id != panelId) continue;
        // The window is hidden, not destroyed, and the record goes even when the window no longer
        // exists.
        if (IsWindow(it->window)) ShowWindow(it->window, SW_HIDE);
        m_panels.erase(it);
        return true;
    }
    return false;
}

bool PluginRegistry::ActivateFeatureBar(HWND window, LPCSTR title) {
    if (!window || !IsWindow(window)) return false;
    // A window activated before keeps its single entry and just takes the new title.
    FeatureBarPanel* known = nullptr;
    for (FeatureBarPanel& panel : m_featureBars)
        if (panel.window == window) known = &panel;
    if (!known) {
        m_featureBars.push_back(FeatureBarPanel{window, ""});
        // Taken after the push, which may have moved the vector's storage; nothing is added
        // between here and the last use of the pointer.
        known = &m_featureBars.back();
    }
    known->title = title ? title : "";
    // One panel shows at a time; the one shown before steps back.
    if (m_featureBarShown.window && m_featureBarShown.window != window && IsWindow(m_featureBarShown.window))
        ShowWindow(m_featureBarShown.window, SW_HIDE);
    PlaceInside(window, m_windows.featureBar);
    ShowWindow(window, SW_SHOW);
    // Kept as a copy, not a pointer, so later additions to or removals from m_featureBars cannot
    // leave it dangling.
    m_featureBarShown = *known;
    return true;
}

bool PluginRegistry::RemoveFeatureBar(HWND window) {
    for (auto it = m_featureBars.begin(); it != m_featureBars.end(); ++it) {
        if (it->window != window) continue;
        m_featureBars.erase(it);
        // Being a copy, the shown record has to be cleared separately, or ShownFeatureBar would go
        // on reporting the removed panel. No other panel is brought forward in its place.
        if (m_featureBarShown.window == window) m_featureBarShown = FeatureBarPanel{};
        return true;
    }
    return false;
}

// ---- hooks and layers ----

UINT PluginRegistry::AddHook(int kind, const tagHOOKENTRY* entry) {
    // The size is compared before the callback is read or the structure copied, so an entry built
    // to a different layout is turned away.
    if (!entry || entry->size != sizeof(tagHOOKENTRY) || !entry->callback) return 0;
    HookRecord record;
    record.id = m_nextHookId++;
    record.kind = kind;
    record.entry = *entry;
    m_hooks.push_back(record);
    return record.id;
}

// A hook may register more hooks while it runs, so walk a copy.
void PluginRegistry::NotifyHooks(int kind, int code, WPARAM wparam, LPARAM lparam) {
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks)
        if (hook.kind == kind) hook.entry.callback(code, wparam, lparam);
}

// Registration order is precedence here: the first non-zero answer ends the walk and later hooks
// do not see the event. A result of 0 means that no hook claimed it. Hooks added during the walk
// are first called for the next event, because the walk uses a copy.
LRESULT PluginRegistry::SendHookEvent(int kind, int code, WPARAM wparam, LPARAM lparam) {
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks) {
        if (hook.kind != kind) continue;
        LRESULT answer = hook.entry.callback(code, wparam, lparam);
        if (answer != 0) return answer;
    }
    return 0;
}

// Matches the plug-in id the hook's own entry carried at registration, and ignores the callbacks'
// answers.
void PluginRegistry::NotifyPluginHooks(UINT pluginId, int kind, int code, WPARAM wparam, LPARAM lparam) {
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks)
        if (hook.kind == kind && hook.entry.pluginId == pluginId) hook.entry.callback(code, wparam, lparam);
}

// Layers keep registration order, and the flags are stored without being interpreted here.
UINT PluginRegistry::AddLayer(UINT pluginId, HPI_CALLBACK callback, int flags) {
    if (!callback) return 0;
    LayerRecord layer;
    layer.id = m_nextLayerId++;
    layer.pluginId = pluginId;
    layer.callback = callback;
    layer.flags = flags;
    m_layers.push_back(layer);
    return layer.id;
}
