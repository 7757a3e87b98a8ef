// Shows the platform's screen in an SDL renderer: a streaming texture of
// the screen's size takes only the rectangles painted since the last
// frame (vp::TakeScreenDirtyRects), then the texture is presented.
#pragma once

#include <SDL_render.h>

class ScreenPresenter {
public:
    explicit ScreenPresenter(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~ScreenPresenter();
    ScreenPresenter(const ScreenPresenter&) = delete;
    ScreenPresenter& operator=(const ScreenPresenter&) = delete;

    // Copies what changed and presents when anything did, or always when
    // force (the window was exposed). False when SDL failed.
    bool Present(bool force = false);
    // Rectangles and pixels the last Present copied.
    int LastRects() const { return m_lastRects; }
    long long LastPixels() const { return m_lastPixels; }

private:
    bool FitTexture(int width, int height, bool* recreated);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_lastRects = 0;
    long long m_lastPixels = 0;
};
