// The script's verbs on the host's frame: clicks on the search field and on
// the rows of its results, and text typed into the window that has the
// keys, all through the platform's input as a person gives them.
#include <vplatform/input.h>

#include "common/Cp932.h"
#include "HostServices.h"
#include "ScriptArgs.h"
#include "ScriptRunner.h"

namespace {

constexpr char CLICK_FRAME_USAGE[] = "click-frame search | click-frame result N (N from 0, the top row)";

// A left click at a screen point, each message handled before the next.
void ClickAt(POINT screen) {
    vp::InputPointerMove(screen.x, screen.y);
    vp::PumpMessages();
    vp::InputButtonDown(vp::MouseButton::Left);
    vp::PumpMessages();
    vp::InputButtonUp(vp::MouseButton::Left);
    vp::PumpMessages();
}

POINT Middle(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// The screen rectangle of row N of the open results list, scrolled into
// view first as a person scrolls to it.
bool ResultRowOnScreen(const HostServices& host, const std::string& number, RECT* row, std::string* error) {
    HWND list = host.Windows().searchResults;
    if (!host.SearchBox().ListOpen()) {
        *error = "the search field shows no results";
        return false;
    }
    int index = 0;
    int count = static_cast<int>(host.SearchBox().Rows().size());
    if (!ParseInt(number, &index) || index < 0 || index >= count) {
        *error = "N must be a row from 0 to " + std::to_string(count - 1) + " ('" + number + "'); usage: " +
                 CLICK_FRAME_USAGE;
        return false;
    }
    RECT client{};
    GetClientRect(list, &client);
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(row)) == LB_ERR ||
        row->top < client.top || row->bottom > client.bottom) {
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(row));
    }
    POINT corners[2] = {{row->left, row->top}, {row->right, row->bottom}};
    ClientToScreen(list, &corners[0]);
    ClientToScreen(list, &corners[1]);
    *row = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

}  // namespace

bool ScriptRunner::VerbClickFrame(const ScriptCommand& command, std::string* error) {
    HWND field = m_host.Windows().searchField;
    if (!field) {
        *error = "the host shows no frame (the desktop window has one)";
        return false;
    }
    RECT target{};
    if (command.args.size() == 1 && command.args[0] == "search") {
        GetWindowRect(field, &target);
    } else if (command.args.size() == 2 && command.args[0] == "result") {
        if (!ResultRowOnScreen(m_host, command.args[1], &target, error)) return false;
    } else {
        *error = std::string("unknown part; usage: ") + CLICK_FRAME_USAGE;
        return false;
    }
    ClickAt(Middle(target));
    return true;
}

bool ScriptRunner::VerbType(const ScriptCommand& command, std::string* error) {
    std::string text;
    if (command.args.empty()) {
        *error = "missing text; usage: type TEXT";
        return false;
    }
    if (!Utf8ToCp932(command.args[0], &text)) {
        *error = "the text is not UTF-8 text that code page 932 can hold";
        return false;
    }
    vp::InputText(text);
    return true;
}
