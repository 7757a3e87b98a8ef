#include "DesktopFrontEnd.h"

#include <vplatform/clock.h>
#include <vplatform/input.h>
#include <vplatform/modal_driver.h>
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <cstdlib>
#include <iostream>

#include "DisplayScale.h"
#include "HostServices.h"

const char DESKTOP_NO_DISPLAY_MESSAGE[] = "alveron: no display: set DISPLAY, or run a script with --script FILE";

namespace {

// How long a turn waits for the person at most: timers and repaints are
// not held up longer than this.
constexpr int TURN_WAIT_MS = 10;
// A main window smaller than this has no room for its parts.
constexpr int MIN_WINDOW_WIDTH = 480;
constexpr int MIN_WINDOW_HEIGHT = 240;

bool ChangesWhatIsHeld(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONDOWN ||
           event.type == SDL_MOUSEBUTTONUP;
}

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool DisplayNamed() { return Named("SDL_VIDEODRIVER") || Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

DesktopFrontEnd::~DesktopFrontEnd() {
    vp::SetIdleWait(nullptr);
    m_cursor.reset();
    m_presenter.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopFrontEnd::Open(std::string* error, int scale) {
    if (!DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = DESKTOP_NO_DISPLAY_MESSAGE;
        return false;
    }
    m_videoStarted = true;
    // A display that does not tell its density is taken as an ordinary one.
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    m_scale = ChooseScale(scale, dpi);
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    if (width < HOST_SCREEN_WIDTH || height < HOST_SCREEN_HEIGHT) {
        width = HOST_SCREEN_WIDTH;
        height = HOST_SCREEN_HEIGHT;
    }
    m_window = SDL_CreateWindow("Alveron", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width * m_scale,
                                height * m_scale, SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        *error = std::string("alveron: cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, MIN_WINDOW_WIDTH * m_scale, MIN_WINDOW_HEIGHT * m_scale);
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        *error = std::string("alveron: cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    m_presenter = std::make_unique<ScreenPresenter>(m_renderer);
    m_presenter->SetScale(m_scale);
    m_input.SetScale(m_scale);
    m_cursor = std::make_unique<CursorShape>();
    vp::SetScreenSize(width, height);
    SDL_StartTextInput();
    m_lastTick = SDL_GetTicks64();

    // Modal loops wait here for the person, on the same events.
    vp::GetModalDriver().SetInteractive(true);
    vp::SetIdleWait([this] {
        ShowFrame();
        WaitAndFeed(TURN_WAIT_MS);
        PassRealTime();
        m_clipboard.Publish();
        return true;
    });
    return true;
}

int DesktopFrontEnd::StartSession(HostOptions options) {
    options.showFrame = true;
    int started = m_session.Start(options);
    if (started != HOST_EXIT_OK) return started;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    Resize(width, height);
    return HOST_EXIT_OK;
}

void DesktopFrontEnd::PassRealTime() {
    Uint64 now = SDL_GetTicks64();
    if (now > m_lastTick) vp::PassTime(static_cast<DWORD>(now - m_lastTick));
    m_lastTick = now;
}

// The platform reads the keys and buttons held when a message is handled,
// not when it was queued: so a key or button event ends the batch, and the
// loop handles it before the next one changes what is held.
void DesktopFrontEnd::WaitAndFeed(int waitMs) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, waitMs)) return;
    do {
        Feed(event);
        if (ChangesWhatIsHeld(event)) return;
    } while (SDL_PollEvent(&event));
}

void DesktopFrontEnd::Feed(const SDL_Event& event) {
    // F12 keeps a picture of the window, as the platform sees its screen.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
        m_screenshotAsked = true;
        return;
    }
    if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_F12) return;
    // What was copied in another program is there before the paste key is.
    if (event.type == SDL_KEYDOWN && KeyPastes(event.key.keysym)) m_clipboard.Fetch();
    if (m_input.Handle(event)) {
        // A drag goes on outside the window while a button is held.
        if (event.type == SDL_MOUSEBUTTONDOWN) SDL_CaptureMouse(SDL_TRUE);
        if (event.type == SDL_MOUSEBUTTONUP && !(SDL_GetMouseState(nullptr, nullptr) & ~SDL_BUTTON(event.button.button)))
            SDL_CaptureMouse(SDL_FALSE);
        return;
    }
    if (event.type == SDL_QUIT) {
        m_closeAsked = true;
        return;
    }
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resize(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_exposed = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_input.ReleaseHeldKeys();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_closeAsked = true;
            break;
        default:
            break;
    }
}

// The window's size in window pixels; the screen is as many screen pixels
// as fit whole.
void DesktopFrontEnd::Resize(int windowWidth, int windowHeight) {
    int width = windowWidth / m_scale;
    int height = windowHeight / m_scale;
    if (width < 1 || height < 1) return;
    // The screen is the window; the main window fills it.
    vp::SetScreenSize(width, height);
    HWND main = m_session.Host().Windows().main;
    if (main && IsWindow(main)) MoveWindow(main, 0, 0, width, height, TRUE);
    m_exposed = true;
}

bool DesktopFrontEnd::Turn(int waitMs) {
    if (m_session.Ended()) return false;
    WaitAndFeed(waitMs);
    PassRealTime();
    vp::PumpMessages();
    m_clipboard.Publish();
    if (m_session.Host().Frame().TakeQuitRequest()) m_closeAsked = true;
    if (m_closeAsked) {
        m_closeAsked = false;
        // Close may ask to save, in a message box the person answers.
        if (m_session.Quit()) return false;
    }
    ShowFrame();
    return !m_session.Ended();
}

// Also while a modal loop waits for the person, so that F12 pictures an
// open dialog too.
void DesktopFrontEnd::ShowFrame() {
    m_cursor->Follow();
    m_presenter->Present(m_exposed);
    m_exposed = false;
    if (m_screenshotAsked) {
        // Taken right after the frame that shows the same pixels.
        m_screenshotAsked = false;
        std::string error;
        if (!vp::WriteScreenshotPng(DESKTOP_SCREENSHOT_FILE, nullptr, &error))
            std::cerr << "alveron: " << DESKTOP_SCREENSHOT_FILE << ": " << error << "\n";
    }
}

int DesktopFrontEnd::Run() {
    while (Turn(TURN_WAIT_MS)) {
    }
    return HOST_EXIT_OK;
}
