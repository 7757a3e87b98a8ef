// The script's panel verbs: clicks on the painted controls of the plug-in's
// panels (the tool palette in the dialog-panel area, the layer list in the
// feature bar), entered through the platform's input calls as a person
// would click them.
#include <vplatform/input.h>

#include "common/Cp932.h"

#include <strings.h>
#include "HostServices.h"
#include "ScriptArgs.h"
#include "ScriptPanels.h"
#include "ScriptPointer.h"
#include "ScriptRunner.h"

namespace {

constexpr char PALETTE_TITLE[] = "Velmora ツール";  // UTF-8 here; panels hold code page 932
constexpr char LAYERS_TITLE[] = "Velmora";
// The palette's tool buttons: ids from TOOL_BUTTON_FIRST, tools 0..TOOL_LAST.
constexpr int TOOL_BUTTON_FIRST = 23401;
constexpr int TOOL_LAST = 8;
constexpr char LAYER_LIST_TEXT[] = "LayerList";
// The layer list's rows and their check boxes, as the list draws them.
constexpr int LAYER_ROW_PIXELS = 24;
constexpr int LAYER_CHECK_CENTRE = LAYER_ROW_PIXELS / 2;

HWND PanelNamed(const PluginRegistry& registry, const std::string& name) {
    std::string title;
    if (name == "palette") {
        Utf8ToCp932(PALETTE_TITLE, &title);
        for (const DialogPanel& panel : registry.Panels())
            if (panel.title == title && IsWindow(panel.window)) return panel.window;
    } else if (name == "layers") {
        Utf8ToCp932(LAYERS_TITLE, &title);
        for (const FeatureBarPanel& panel : registry.FeatureBars())
            if (panel.title == title && IsWindow(panel.window)) return panel.window;
    }
    return nullptr;
}

bool FindPanel(const PluginRegistry& registry, const std::string& name, HWND* panel, std::string* error) {
    if (name != "palette" && name != "layers") {
        *error = "unknown panel '" + name + "' (palette or layers)";
        return false;
    }
    *panel = PanelNamed(registry, name);
    if (!*panel) {
        *error = "the " + name + " panel is not there" +
                 (name == "layers" ? std::string(" (the palette's layer-list button shows it)") : std::string());
        return false;
    }
    if (!IsWindowVisible(*panel)) {
        *error = "the " + name + " panel is not shown";
        return false;
    }
    return true;
}

HWND ChildWithText(HWND parent, const char* text) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char buffer[64] = {};
        GetWindowTextA(child, buffer, sizeof(buffer));
        if (std::string(buffer) == text) return child;
        if (HWND inner = ChildWithText(child, text)) return inner;
    }
    return nullptr;
}

// A visible control of a panel, by the id given as text.
bool FindControl(const PluginRegistry& registry, const ScriptCommand& command, const char* usage, HWND* control,
                 std::string* error) {
    HWND panel = nullptr;
    int id = 0;
    if (!FindPanel(registry, command.args[0], &panel, error)) return false;
    if (!ParseInt(command.args[1], &id)) {
        *error = "ID must be a control id ('" + command.args[1] + "'); usage: " + usage;
        return false;
    }
    *control = GetDlgItem(panel, id);
    if (!*control || !IsWindowVisible(*control)) {
        *error = "the " + command.args[0] + " panel has no visible control " + command.args[1];
        return false;
    }
    return true;
}

}  // namespace

// Works the vertical scroll bar of a control (or the control itself when it
// is one) as a person would: a click on an arrow for a line, in the track
// beside the thumb for a page, HOME or END on the focused bar for the ends.
bool ScriptRunner::VerbScroll(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "scroll PANEL ID line-up|line-down|page-up|page-down|top|bottom";
    if (!ExpectArgs(command, 3, USAGE, error)) return false;
    HWND control = nullptr;
    if (!FindControl(m_host.Registry(), command, USAGE, &control, error)) return false;
    HWND bar = ScrollBarOf(control);
    if (!bar) {
        *error = "control " + command.args[1] + " of the " + command.args[0] + " panel has no scroll bar";
        return false;
    }
    const std::string& action = command.args[2];
    RECT rect;
    GetWindowRect(bar, &rect);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int x = (rect.left + rect.right) / 2;
    if (action == "line-up") {
        ClickAt(POINT{x, rect.top + arrow / 2});
    } else if (action == "line-down") {
        ClickAt(POINT{x, rect.bottom - arrow / 2 - 1});
    } else if (action == "page-up") {
        ClickAt(POINT{x, rect.top + arrow});
    } else if (action == "page-down") {
        ClickAt(POINT{x, rect.bottom - arrow - 1});
    } else if (action == "top" || action == "bottom") {
        SetFocus(bar);
        UINT key = action == "top" ? VK_HOME : VK_END;
        PressKey(key);
    } else {
        *error = "unknown scroll action '" + action + "'; usage: " + USAGE;
        return false;
    }
    return true;
}

// Opens a drop-down list with a click and clicks its item INDEX, scrolled
// into view first.
bool ScriptRunner::VerbPick(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "pick PANEL ID INDEX";
    if (!ExpectArgs(command, 3, USAGE, error)) return false;
    HWND combo = nullptr;
    if (!FindControl(m_host.Registry(), command, USAGE, &combo, error)) return false;
    int index = -1;
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    if (!ParseInt(command.args[2], &index) || index < 0 || index >= count) {
        *error = "INDEX must be an item of the list, 0 to " + std::to_string(count - 1) + " ('" + command.args[2] +
                 "'); usage: " + USAGE;
        return false;
    }
    if (!PickListItem(combo, index, error)) {
        *error = "control " + command.args[1] + " of the " + command.args[0] + " panel: " + *error;
        return false;
    }
    return true;
}

bool ScriptRunner::VerbClickControl(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "click-control PANEL ID (PANEL palette or layers)";
    if (!ExpectArgs(command, 2, USAGE, error)) return false;
    HWND control = nullptr;
    if (!FindControl(m_host.Registry(), command, USAGE, &control, error)) return false;
    ClickAt(CentreOf(control));
    return true;
}

// Tool N: a click on the palette's button for it.
bool ScriptRunner::VerbTool(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "tool N (0 to 8)";
    if (!ExpectArgs(command, 1, USAGE, error)) return false;
    int tool = -1;
    if (!ParseInt(command.args[0], &tool) || tool < 0 || tool > TOOL_LAST) {
        *error = "unknown tool '" + command.args[0] + "'; usage: " + USAGE;
        return false;
    }
    ScriptCommand click{"click-control", {"palette", std::to_string(TOOL_BUTTON_FIRST + tool)}, command.line};
    return VerbClickControl(click, error);
}

// The pointer rests on the centre of a control; `wait` lets its tooltip's
// delay pass.
bool ScriptRunner::VerbHover(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "hover PANEL ID (PANEL palette or layers)";
    if (!ExpectArgs(command, 2, USAGE, error)) return false;
    HWND control = nullptr;
    if (!FindControl(m_host.Registry(), command, USAGE, &control, error)) return false;
    POINT centre = CentreOf(control);
    vp::InputPointerMove(centre.x, centre.y);
    vp::PumpMessages();
    return true;
}

// Drags a panel by its frame, as a person moves a window: the pointer goes
// to the panel's top-left corner, the platform's move loop follows it by
// DX, DY and ends when the button comes up.
bool ScriptRunner::VerbMovePanel(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "move-panel PANEL DX DY (PANEL palette or layers)";
    if (!ExpectArgs(command, 3, USAGE, error)) return false;
    HWND panel = nullptr;
    if (!FindPanel(m_host.Registry(), command.args[0], &panel, error)) return false;
    int dx = 0;
    int dy = 0;
    constexpr int kMaxTravel = 4000;
    if (!ParseInt(command.args[1], &dx) || !ParseInt(command.args[2], &dy) || dx < -kMaxTravel ||
        dx > kMaxTravel || dy < -kMaxTravel || dy > kMaxTravel) {
        *error = "DX and DY must be whole numbers of pixels from -4000 to 4000; usage: " + std::string(USAGE);
        return false;
    }
    RECT rect;
    GetWindowRect(panel, &rect);
    POINT frame{rect.left, rect.top};
    vp::InputPointerMove(frame.x, frame.y);
    vp::PumpMessages();
    vp::InputPointerMove(frame.x + dx, frame.y + dy);
    vp::InputButtonUp(vp::MouseButton::Left);
    SendMessageA(panel, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(frame.x, frame.y));
    vp::PumpMessages();
    return true;
}

// Row N from the top of the layer list: a click on its name, on its
// visibility check box, or with the right button (the list's menu).
bool ScriptRunner::ClickLayerRow(const ScriptCommand& command, LayerRowPart part, std::string* error) {
    bool checkBox = part == LayerRowPart::CheckBox;
    const char* usage = checkBox                          ? "layer-check N (0 = the top row)"
                        : part == LayerRowPart::MenuClick ? "layer-menu N (0 = the top row)"
                                                          : "layer-row N (0 = the top row)";
    if (!ExpectArgs(command, 1, usage, error)) return false;
    HWND panel = nullptr;
    if (!FindPanel(m_host.Registry(), "layers", &panel, error)) return false;
    int row = -1;
    if (!ParseInt(command.args[0], &row) || row < 0) {
        *error = "N must be a row number from 0 ('" + command.args[0] + "'); usage: " + usage;
        return false;
    }
    HWND list = ChildWithText(panel, LAYER_LIST_TEXT);
    if (!list) {
        *error = "the layers panel has no layer list";
        return false;
    }
    RECT client;
    GetClientRect(list, &client);
    POINT at{checkBox ? LAYER_CHECK_CENTRE : (LAYER_ROW_PIXELS + client.right) / 2,
             row * LAYER_ROW_PIXELS + LAYER_ROW_PIXELS / 2};
    if (at.y >= client.bottom) {
        *error = "row " + command.args[0] + " is below the visible part of the layer list";
        return false;
    }
    ClientToScreen(list, &at);
    ClickAt(at, part == LayerRowPart::MenuClick ? vp::MouseButton::Right : vp::MouseButton::Left);
    return true;
}

bool ScriptRunner::VerbLayerRow(const ScriptCommand& command, std::string* error) {
    return ClickLayerRow(command, LayerRowPart::Name, error);
}

bool ScriptRunner::VerbLayerCheck(const ScriptCommand& command, std::string* error) {
    return ClickLayerRow(command, LayerRowPart::CheckBox, error);
}

bool ScriptRunner::VerbLayerMenu(const ScriptCommand& command, std::string* error) {
    return ClickLayerRow(command, LayerRowPart::MenuClick, error);
}

HWND PanelWindowNamed(const PluginRegistry& registry, const std::string& name) { return PanelNamed(registry, name); }

HWND ScrollBarOf(HWND window) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    if (strcasecmp(className, "ScrollBar") == 0) return window;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetClassNameA(child, className, sizeof(className));
        if (strcasecmp(className, "ScrollBar") == 0) return child;
    }
    return nullptr;
}
