/*
 * Keeps what plug-ins register with the host and calls back into it when a menu is shown, an event
 * occurs or a search runs. Registration appends a record to a vector and hands out an id from a
 * counter starting at 1, which leaves 0 to mean refusal. Labels, enabled states and search answers
 * are asked of the callbacks each time rather than stored. Hooks run from a copy of their list,
 * since a callback can come back into this object and change it. Profiles are kept by plug-in id,
 * one for each.
 */
#include "Host.h"

#include <cstdlib>
#include <cstring>

AlveronHost g_host;

void AlveronHost::CreateWindows() {
    // IsWindow catches a handle whose window has since been destroyed; the whole set is then
    // created anew.
    if (m_windows.main && IsWindow(m_windows.main)) return;
    m_windows = CreateHostWindows();
    m_view.SetWindow(m_windows.mapView);
    // The main window took the focus before its parts existed; keys are the map view's.
    if (m_windows.mapView) SetFocus(m_windows.mapView);
}

void AlveronHost::ShowFrame() {
    if (FrameShown()) return;
    CreateFrameStrips(&m_windows);
    // No pointer position is known yet, so the status line starts with the view's centre, (400,
    // 300) for an 800 by 600 view. The size is read after the strips exist because they take
    // height from the map view.
    POINT centre{m_view.ViewSize().cx / 2, m_view.ViewSize().cy / 2};
    UpdateStatusLine(centre);
}

// ---- menus ----

UINT AlveronHost::AddMenu(UINT pluginId, int positionCode, LPCSTR text, HPI_CALLBACK callback) {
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

// The pointers lead into m_menus, so they hold only until the next AddMenu, which may move the
// items.
std::vector<const MenuItem*> AlveronHost::MenuItems(int positionCode) const {
    std::vector<const MenuItem*> items;
    for (const MenuItem& item : m_menus)
        if (item.positionCode == positionCode) items.push_back(&item);
    return items;
}

std::string AlveronHost::MenuLabel(const MenuItem& item) const {
    const char* label = nullptr;
    // The callback answers by storing a string pointer through lparam. The text is copied at once,
    // so nothing here depends on how long the plug-in keeps it.
    item.callback(HPI_MENU_LABEL, item.id, reinterpret_cast<LPARAM>(&label));
    return label ? std::string(label) : item.text;
}

bool AlveronHost::MenuEnabled(const MenuItem& item) const {
    // Starts at 1 so that a callback which ignores the question leaves its item enabled.
    int enabled = 1;
    item.callback(HPI_MENU_ENABLED, item.id, reinterpret_cast<LPARAM>(&enabled));
    return enabled != 0;
}

void AlveronHost::RunMenu(const MenuItem& item) { item.callback(HPI_MENU_RUN, item.id, 0); }

UINT AlveronHost::AddPopupContextMenu(UINT pluginId, UINT parent, HPI_CALLBACK callback, int flags) {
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

UINT AlveronHost::AddChildContextMenu(UINT pluginId, UINT popupId, HPI_CALLBACK callback) {
    bool popupKnown = false;
    // Only an entry with parent 0 can take children, so a child's own id is refused as a popupId.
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

std::string AlveronHost::ContextMenuLabel(const ContextMenuItem& item) const {
    const char* label = nullptr;
    item.callback(HPI_MENU_LABEL, item.id, reinterpret_cast<LPARAM>(&label));
    // Context menu items carry no registered text, so without an answer the label is empty.
    return label ? std::string(label) : std::string();
}

bool AlveronHost::ContextMenuEnabled(const ContextMenuItem& item) const {
    int enabled = 1;
    item.callback(HPI_MENU_ENABLED, item.id, reinterpret_cast<LPARAM>(&enabled));
    return enabled != 0;
}

// ---- panels and the feature bar ----

UINT AlveronHost::AddDialogPanel(HWND window, LPCSTR title) {
    if (!window || !IsWindow(window)) return 0;
    PlaceInside(window, m_windows.panelArea);
    ShowWindow(window, SW_SHOW);
    DialogPanel panel;
    panel.id = m_nextPanelId++;
    panel.window = window;
    panel.title = title ? title : "";
    m_panels.push_back(panel);
    return panel.id;
}

void AlveronHost::DialogPanelMoved(UINT panelId, POINT at) {
    for (const DialogPanel& panel : m_panels) {
        // For an unknown panel or a destroyed window nothing is docked and the last recorded move
        // stays as it was.
        if (panel.id != panelId || !IsWindow(panel.window)) continue;
        PlaceInside(panel.window, m_windows.panelArea);
        m_lastPanelMove = PanelMove{panelId, at};
        return;
    }
}

bool AlveronHost::RemoveDialogPanel(UINT panelId) {
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it) {
        if (it->id != panelId) continue;
        // The window is hidden, not destroyed; the host drops only its record of it.
        if (IsWindow(it->window)) ShowWindow(it->window, SW_HIDE);
        m_panels.erase(it);
        return true;
    }
    return false;
}

bool AlveronHost::ActivateFeatureBar(HWND window, LPCSTR title) {
    if (!window || !IsWindow(window)) return false;
    // Activating a window again updates its title instead of adding a second entry. The pointer is
    // taken after push_back, which may move the vector's elements.
    FeatureBarPanel* known = nullptr;
    for (FeatureBarPanel& panel : m_featureBars)
        if (panel.window == window) known = &panel;
    if (!known) {
        m_featureBars.push_back(FeatureBarPanel{window, ""});
        known = &m_featureBars.back();
    }
    known->title = title ? title : "";
    // One panel shows at a time; the one shown before steps back.
    if (m_featureBarShown.window && m_featureBarShown.window != window && IsWindow(m_featureBarShown.window))
        ShowWindow(m_featureBarShown.window, SW_HIDE);
    PlaceInside(window, m_windows.featureBar);
    ShowWindow(window, SW_SHOW);
    // This is a copy, not a reference into m_featureBars, so RemoveFeatureBar has to clear it
    // separately.
    m_featureBarShown = *known;
    return true;
}

bool AlveronHost::RemoveFeatureBar(HWND window) {
    for (auto it = m_featureBars.begin(); it != m_featureBars.end(); ++it) {
        if (it->window != window) continue;
        m_featureBars.erase(it);
        // No earlier panel is brought back; the shown record just becomes empty.
        if (m_featureBarShown.window == window) m_featureBarShown = FeatureBarPanel{};
        return true;
    }
    return false;
}

// ---- hooks and layers ----

UINT AlveronHost::AddHook(int kind, const tagHOOKENTRY* entry) {
    // The size must match exactly, so a record of another layout is refused before its callback
    // field is read.
    if (!entry || entry->size != sizeof(tagHOOKENTRY) || !entry->callback) return 0;
    HookRecord record;
    record.id = m_nextHookId++;
    record.kind = kind;
    record.entry = *entry;
    m_hooks.push_back(record);
    return record.id;
}

// A hook may register more hooks while it runs, so walk a copy.
void AlveronHost::NotifyHooks(int kind, int code, WPARAM wparam, LPARAM lparam) {
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks)
        if (hook.kind == kind) hook.entry.callback(code, wparam, lparam);
}

LRESULT AlveronHost::SendHookEvent(int kind, int code, WPARAM wparam, LPARAM lparam) {
    // A hook registered during the event is not in this copy and first hears the next one.
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks) {
        if (hook.kind != kind) continue;
        LRESULT answer = hook.entry.callback(code, wparam, lparam);
        // The first non-zero answer ends the walk, so registration order decides which plug-in
        // takes an event that several want.
        if (answer != 0) return answer;
    }
    return 0;
}

void AlveronHost::NotifyPluginHooks(UINT pluginId, int kind, int code, WPARAM wparam, LPARAM lparam) {
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks)
        if (hook.kind == kind && hook.entry.pluginId == pluginId) hook.entry.callback(code, wparam, lparam);
}

UINT AlveronHost::AddLayer(UINT pluginId, HPI_CALLBACK callback, int flags) {
    if (!callback) return 0;
    LayerRecord layer;
    layer.id = m_nextLayerId++;
    layer.pluginId = pluginId;
    layer.callback = callback;
    layer.flags = flags;
    m_layers.push_back(layer);
    return layer.id;
}

// ---- profiles ----

bool AlveronHost::OpenProfile(UINT pluginId, const std::string& section, const std::string& path,
                              std::string* error) {
    Profile profile;
    // Loading into a local first means a failed load leaves the plug-in's earlier profile in
    // place.
    if (!profile.Load(path, section, error)) return false;
    m_profiles[pluginId] = std::move(profile);
    return true;
}

Profile* AlveronHost::FindProfile(UINT pluginId) {
    auto it = m_profiles.find(pluginId);
    return it == m_profiles.end() ? nullptr : &it->second;
}

const Profile* AlveronHost::FindProfile(UINT pluginId) const {
    auto it = m_profiles.find(pluginId);
    return it == m_profiles.end() ? nullptr : &it->second;
}

LPCSTR AlveronHost::GetProfileString(UINT pluginId, LPCSTR key, LPCSTR defaultValue) {
    const Profile* profile = FindProfile(pluginId);
    const std::string* value = (profile && key) ? profile->Find(key) : nullptr;
    // The answer is held in one buffer shared by all plug-ins, so the returned pointer is good
    // only until the next GetProfileString call, whoever makes it.
    m_profileAnswer = value ? *value : (defaultValue ? defaultValue : "");
    return m_profileAnswer.c_str();
}

bool AlveronHost::WriteProfileString(UINT pluginId, LPCSTR key, LPCSTR value) {
    Profile* profile = FindProfile(pluginId);
    if (!profile || !key || !*key) return false;
    // A null value deletes the key, as with the system's profile calls.
    return value ? profile->Write(key, value) : profile->Remove(key);
}

int AlveronHost::GetProfileInt(UINT pluginId, LPCSTR key, int defaultValue) {
    const Profile* profile = FindProfile(pluginId);
    const std::string* value = (profile && key) ? profile->Find(key) : nullptr;
    if (!value) return defaultValue;
    char* end = nullptr;
    long number = std::strtol(value->c_str(), &end, 10);
    // strtol stops at the first character that is not part of the number: "12px" gives 12, while
    // "px" or an empty value consumes nothing and gives the default.
    if (end == value->c_str()) return defaultValue;
    return static_cast<int>(number);
}

// ---- views ----

void AlveronHost::UpdateView(UINT view, int redraw) {
    if (!IsView(view)) return;
    // Counted before the redraw flag is looked at, so a call that does not repaint still counts.
    ++m_updateCount;
    if (redraw) RepaintView();
}

// ---- search ----

bool AlveronHost::RunSearch(const std::string& text, std::string* error) {
    std::vector<SearchHit> hits;
    std::string problems;
    std::vector<HookRecord> hooks = m_hooks;
    for (const HookRecord& hook : hooks) {
        if (hook.kind != HPI_HOOK_SEARCH) continue;
        // Each hook gets a fresh request, so one plug-in's results cannot be read as the next
        // one's. text points into the caller's string and holds for the length of the call.
        tagSEARCHREQUEST request{};
        request.size = sizeof request;
        request.text = text.c_str();
        LRESULT answer = hook.entry.callback(SEARCH_RUN, 0, reinterpret_cast<LPARAM>(&request));
        std::string why;
        // Results are collected whatever the hook answered. A hook whose results are refused adds
        // its reason, joined with "; ", and does not stop the others.
        if (!SearchRegistry::CollectResults(request, &hits, &why)) problems += (problems.empty() ? "" : "; ") + why;
        // Tested after collecting, so the hook that ends the search still contributes its hits.
        if (answer != 0) break;
    }
    // The hits gathered replace the previous results even when problems make the call return
    // false; error is written only in that case.
    m_search.SetResults(std::move(hits));
    if (!problems.empty()) {
        *error = problems;
        return false;
    }
    return true;
}
