// The desktop front end's cost of one frame on a 1920 x 1080 screen: the
// dirty rectangles copied into the SDL texture and the texture presented,
// for a frame where everything changed and one where a 64 x 64 square did.
// SDL runs on its dummy video driver with the software renderer, so no
// display is needed; the painting itself is left out of the timing.
#include <vplatform/screen.h>
#include <vplatform/system.h>

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "ScreenPresenter.h"

namespace {

constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;

struct SdlScreen {
    SdlScreen() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        vp::SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    ~SdlScreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Paints a square of the screen (outside the timing) and presents.
void Frame(benchmark::State& state, int side) {
    SdlScreen sdl;
    if (!sdl.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    ScreenPresenter presenter(sdl.renderer);
    presenter.Present(true);
    HDC screen = GetDC(nullptr);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PatBlt(screen, 0, 0, side, side, (++step & 1) ? BLACKNESS : WHITENESS);
        state.ResumeTiming();
        presenter.Present();
    }
    ReleaseDC(nullptr, screen);
    state.counters["pixels"] = static_cast<double>(presenter.LastPixels());
}

void BM_FrameFullScreen1920x1080(benchmark::State& state) { Frame(state, SCREEN_WIDTH); }
void BM_FrameDirty64x64(benchmark::State& state) { Frame(state, 64); }

BENCHMARK(BM_FrameFullScreen1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDirty64x64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
