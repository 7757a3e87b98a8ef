// alveron's interactive front end: one resizable SDL window showing the
// platform's screen, the person's mouse and keys fed into the platform's
// input calls, the platform's clock following the real time, and the
// modal loops (message boxes, menus, dialogs) pumping the same events
// while they wait for the person; the platform's clipboard bridged to the
// desktop's.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "ClipboardBridge.h"
#include "CursorShape.h"
#include "DesktopInput.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "ScreenPresenter.h"

// What alveron answers when no display is there.
constexpr int DESKTOP_EXIT_NO_DISPLAY = 1;
extern const char DESKTOP_NO_DISPLAY_MESSAGE[];

// Where F12 writes the platform's picture of the screen: the current folder.
constexpr char DESKTOP_SCREENSHOT_FILE[] = "alveron-screenshot.png";

class DesktopFrontEnd {
public:
    explicit DesktopFrontEnd(HostSession& session) : m_session(session) {}
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Opens the window at the platform's screen size times the scale and
    // makes the modal driver put requests to the person. The scale is
    // scale (--scale) or, with 0, the one the display's dpi asks for
    // (ChooseScale). False with a reason when there is no display (no
    // DISPLAY or WAYLAND_DISPLAY, and no SDL_VIDEODRIVER asked for) or SDL
    // fails.
    bool Open(std::string* error, int scale = 0);
    // Starts the session with the frame shown; the session's exit code.
    int StartSession(HostOptions options);
    // One turn of the loop: waits up to waitMs for events and feeds them,
    // lets the time that went by pass, pumps the queue, takes a close or
    // quit request to the session and shows what was painted. False once
    // the session has ended.
    bool Turn(int waitMs);
    // Turns until the session ends; the exit code.
    int Run();

    const ScreenPresenter& Presenter() const { return *m_presenter; }
    SDL_Window* Window() const { return m_window; }
    // Window pixels along a side of one screen pixel.
    int Scale() const { return m_scale; }

private:
    // Feeds one event; window events resize, expose or close.
    void Feed(const SDL_Event& event);
    void WaitAndFeed(int waitMs);
    void PassRealTime();
    void Resize(int windowWidth, int windowHeight);
    // Shows what was painted, then takes the picture F12 asked for.
    void ShowFrame();

    HostSession& m_session;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<ScreenPresenter> m_presenter;
    DesktopInput m_input;
    ClipboardBridge m_clipboard;
    std::unique_ptr<CursorShape> m_cursor;
    Uint64 m_lastTick = 0;
    bool m_closeAsked = false;
    bool m_exposed = false;
    bool m_screenshotAsked = false;
    bool m_videoStarted = false;
    int m_scale = 1;
};

// Whether a display is there to open a window on: SDL_VIDEODRIVER names
// one, or DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayNamed();
