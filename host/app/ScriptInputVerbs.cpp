// The script's input verbs: the pointer, the buttons and keys, entered
// through the platform's input calls as a person would, in pixels of the
// map view's client area. The queue is pumped after every step, so each
// message is handled before the next arrives.
#include <vplatform/clock.h>
#include <vplatform/input.h>

#include "common/Cp932.h"
#include "HostServices.h"
#include "ScriptArgs.h"
#include "ScriptPointer.h"
#include "ScriptRunner.h"

namespace {

constexpr int DRAG_DEFAULT_STEPS = 8;
constexpr int DRAG_MAX_STEPS = 1000;
// A wait longer than a minute is a mistake in the script, not a pause.
constexpr int WAIT_MAX_MS = 60000;

// A view pixel given as two arguments, checked against the map view and
// turned into the screen point the input calls take.
bool ParseViewPoint(const MapSession& map, const std::string& x, const std::string& y, POINT* screen,
                    std::string* error) {
    HWND view = map.ViewWindow(MapSession::VIEW_ID);
    if (!view) {
        *error = "the host has no map view";
        return false;
    }
    int px = 0;
    int py = 0;
    if (!ParseInt(x, &px) || !ParseInt(y, &py)) {
        *error = "X and Y must be whole numbers of pixels ('" + x + "', '" + y + "')";
        return false;
    }
    SIZE size = map.View().ViewSize();
    if (px < 0 || py < 0 || px >= size.cx || py >= size.cy) {
        *error = "(" + x + ", " + y + ") lies outside the map view's " + std::to_string(size.cx) + " x " +
                 std::to_string(size.cy) + " pixels";
        return false;
    }
    POINT pixel{px, py};
    ClientToScreen(view, &pixel);
    *screen = pixel;
    return true;
}

// One argument pair X Y and nothing else.
bool ParseOnePoint(const MapSession& map, const ScriptCommand& command, const char* usage, POINT* screen,
                   std::string* error) {
    if (!ExpectArgs(command, 2, usage, error)) return false;
    if (ParseViewPoint(map, command.args[0], command.args[1], screen, error)) return true;
    *error += std::string("; usage: ") + usage;
    return false;
}

// A pointer that is already there does not move, and sends nothing.
void MovePointer(POINT screen) {
    POINT pointer{};
    if (GetCursorPos(&pointer) && pointer.x == screen.x && pointer.y == screen.y) return;
    vp::InputPointerMove(screen.x, screen.y);
    vp::PumpMessages();
}

void Press(vp::MouseButton button) {
    vp::InputButtonDown(button);
    vp::PumpMessages();
}

void Release(vp::MouseButton button) {
    vp::InputButtonUp(button);
    vp::PumpMessages();
}

}  // namespace

bool ScriptRunner::VerbPress(const ScriptCommand& command, std::string* error) {
    POINT at{};
    if (!ParseOnePoint(m_host.Map(), command, "press X Y", &at, error)) return false;
    MovePointer(at);
    Press(vp::MouseButton::Left);
    return true;
}

bool ScriptRunner::VerbMove(const ScriptCommand& command, std::string* error) {
    POINT at{};
    if (!ParseOnePoint(m_host.Map(), command, "move X Y", &at, error)) return false;
    MovePointer(at);
    return true;
}

bool ScriptRunner::VerbRelease(const ScriptCommand& command, std::string* error) {
    POINT at{};
    if (!ParseOnePoint(m_host.Map(), command, "release X Y", &at, error)) return false;
    MovePointer(at);
    Release(vp::MouseButton::Left);
    return true;
}

bool ScriptRunner::VerbClick(const ScriptCommand& command, std::string* error) {
    POINT at{};
    if (!ParseOnePoint(m_host.Map(), command, "click X Y", &at, error)) return false;
    MovePointer(at);
    Press(vp::MouseButton::Left);
    Release(vp::MouseButton::Left);
    return true;
}

// As Windows delivers one: press, release, double-click, release.
bool ScriptRunner::VerbDoubleClick(const ScriptCommand& command, std::string* error) {
    POINT at{};
    if (!ParseOnePoint(m_host.Map(), command, "dblclick X Y", &at, error)) return false;
    MovePointer(at);
    Press(vp::MouseButton::Left);
    Release(vp::MouseButton::Left);
    vp::InputDoubleClick(vp::MouseButton::Left);
    vp::PumpMessages();
    Release(vp::MouseButton::Left);
    return true;
}

bool ScriptRunner::VerbRightClick(const ScriptCommand& command, std::string* error) {
    POINT at{};
    if (!ParseOnePoint(m_host.Map(), command, "rclick X Y", &at, error)) return false;
    MovePointer(at);
    Press(vp::MouseButton::Right);
    Release(vp::MouseButton::Right);
    return true;
}

// Press at the first point, STEPS moves along the way (the last one on
// the second point), release there.
bool ScriptRunner::VerbDrag(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "drag X1 Y1 X2 Y2 [STEPS] (STEPS 1 to 1000, default 8)";
    if (command.args.size() != 4 && command.args.size() != 5) {
        *error = std::string(command.args.size() < 4 ? "missing" : "extra") + " argument; usage: " + USAGE;
        return false;
    }
    POINT from{};
    POINT to{};
    if (!ParseViewPoint(m_host.Map(), command.args[0], command.args[1], &from, error) ||
        !ParseViewPoint(m_host.Map(), command.args[2], command.args[3], &to, error)) {
        *error += std::string("; usage: ") + USAGE;
        return false;
    }
    int steps = DRAG_DEFAULT_STEPS;
    if (command.args.size() == 5 &&
        (!ParseInt(command.args[4], &steps) || steps < 1 || steps > DRAG_MAX_STEPS)) {
        *error = "STEPS must be a whole number from 1 to " + std::to_string(DRAG_MAX_STEPS) + "; usage: " + USAGE;
        return false;
    }
    MovePointer(from);
    Press(vp::MouseButton::Left);
    for (int step = 1; step <= steps; ++step) {
        POINT at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        MovePointer(at);
    }
    Release(vp::MouseButton::Left);
    return true;
}

// To the window with the keyboard focus, as the platform's input sends keys.
bool ScriptRunner::VerbKey(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] =
        "key [ctrl+][shift+][alt+]ESC|RETURN|DELETE|LEFT|RIGHT|UP|DOWN|TAB|SPACE|HOME|END|BACK|F1..F12|A..Z|0..9";
    if (!ExpectArgs(command, 1, USAGE, error)) return false;
    KeyChord chord;
    if (!KeyChordFromName(command.args[0], &chord)) {
        *error = "unknown key '" + command.args[0] + "'; usage: " + USAGE;
        return false;
    }
    PressKeyChord(chord);
    return true;
}

bool ScriptRunner::VerbWait(const ScriptCommand& command, std::string* error) {
    static const char USAGE[] = "wait MS";
    if (!ExpectArgs(command, 1, USAGE, error)) return false;
    int ms = 0;
    if (!ParseInt(command.args[0], &ms) || ms < 0 || ms > WAIT_MAX_MS) {
        *error = "MS must be a whole number of milliseconds from 0 to " + std::to_string(WAIT_MAX_MS) +
                 " ('" + command.args[0] + "'); usage: " + USAGE;
        return false;
    }
    vp::AdvanceClock(static_cast<DWORD>(ms));
    return true;
}
