// What the plug-ins register with the host: menu items, context menus,
// dialog panels, hooks, layers and the feature bar's panels, each kept in
// registration order with the ids the host handed out. Panels are placed
// into the host's parts, which the registry reads from the windows it is
// given.
#pragma once

#include <PluginIf.h>

#include <optional>
#include <string>
#include <vector>

#include "HostWindows.h"

struct MenuItem {
    UINT id = 0;
    UINT pluginId = 0;
    int positionCode = 0;
    std::string text;  // as registered; the callback's label wins when it gives one
    HPI_CALLBACK callback = nullptr;
};

struct ContextMenuItem {
    UINT id = 0;
    UINT pluginId = 0;
    UINT parent = 0;  // 0 for a popup, else the popup's id
    HPI_CALLBACK callback = nullptr;
    int flags = 0;
};

struct DialogPanel {
    UINT id = 0;
    HWND window = nullptr;
    std::string title;
};

struct HookRecord {
    UINT id = 0;
    int kind = 0;
    tagHOOKENTRY entry{};
};

struct LayerRecord {
    UINT id = 0;
    UINT pluginId = 0;
    HPI_CALLBACK callback = nullptr;
    int flags = 0;
};

struct FeatureBarPanel {
    HWND window = nullptr;
    std::string title;
};

// What a dialog panel posts to its part when the user has dragged it:
// wparam its panel id, lparam the pointer in the part's client area
// (x low, y high).
constexpr UINT HOST_PANEL_MOVED = WM_USER + 0x95;

// The last drag of a dialog panel the host was told of.
struct PanelMove {
    UINT panelId = 0;
    POINT at{};
};

class PluginRegistry {
public:
    // The parts panels go into: the panel area and the feature bar.
    explicit PluginRegistry(const HostWindows& windows) : m_windows(windows) {}

    // ---- menus ----
    UINT AddMenu(UINT pluginId, int positionCode, LPCSTR text, HPI_CALLBACK callback);
    // Items of a position code, in registration order.
    std::vector<const MenuItem*> MenuItems(int positionCode) const;
    const std::vector<MenuItem>& AllMenuItems() const { return m_menus; }
    std::string MenuLabel(const MenuItem& item) const;
    bool MenuEnabled(const MenuItem& item) const;
    void RunMenu(const MenuItem& item);
    // Runs the item of that id when it is enabled now; nothing for an unknown id.
    void RunMenuItemById(UINT itemId);

    UINT AddPopupContextMenu(UINT pluginId, UINT parent, HPI_CALLBACK callback, int flags);
    UINT AddChildContextMenu(UINT pluginId, UINT popupId, HPI_CALLBACK callback);
    const std::vector<ContextMenuItem>& ContextMenus() const { return m_contextMenus; }
    std::string ContextMenuLabel(const ContextMenuItem& item) const;
    bool ContextMenuEnabled(const ContextMenuItem& item) const;

    // ---- panels and the feature bar ----
    UINT AddDialogPanel(HWND window, LPCSTR title);
    bool RemoveDialogPanel(UINT panelId);
    const std::vector<DialogPanel>& Panels() const { return m_panels; }
    // A panel dragged out of place docks again where it was.
    void DialogPanelMoved(UINT panelId, POINT at);
    const std::optional<PanelMove>& LastPanelMove() const { return m_lastPanelMove; }

    bool ActivateFeatureBar(HWND window, LPCSTR title);
    bool RemoveFeatureBar(HWND window);
    // The panel shown in the feature bar; null window when none.
    const FeatureBarPanel& ShownFeatureBar() const { return m_featureBarShown; }
    const std::vector<FeatureBarPanel>& FeatureBars() const { return m_featureBars; }

    // ---- hooks and layers ----
    UINT AddHook(int kind, const tagHOOKENTRY* entry);
    const std::vector<HookRecord>& Hooks() const { return m_hooks; }
    // Calls every hook of the kind, in registration order.
    void NotifyHooks(int kind, int code, WPARAM wparam, LPARAM lparam);
    // Calls hooks of the kind in order until one answers non-zero; returns it.
    LRESULT SendHookEvent(int kind, int code, WPARAM wparam, LPARAM lparam);
    // Calls every hook of the kind that one plug-in registered.
    void NotifyPluginHooks(UINT pluginId, int kind, int code, WPARAM wparam, LPARAM lparam);

    UINT AddLayer(UINT pluginId, HPI_CALLBACK callback, int flags);
    const std::vector<LayerRecord>& Layers() const { return m_layers; }

private:
    const HostWindows& m_windows;

    std::vector<MenuItem> m_menus;
    std::vector<ContextMenuItem> m_contextMenus;
    std::vector<DialogPanel> m_panels;
    std::optional<PanelMove> m_lastPanelMove;
    std::vector<HookRecord> m_hooks;
    std::vector<LayerRecord> m_layers;
    std::vector<FeatureBarPanel> m_featureBars;
    FeatureBarPanel m_featureBarShown;
    UINT m_nextMenuId = 1;
    UINT m_nextContextMenuId = 1;
    UINT m_nextPanelId = 1;
    UINT m_nextHookId = 1;
    UINT m_nextLayerId = 1;
};
