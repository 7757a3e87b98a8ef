// Shows the platform's screen in an SDL renderer: a streaming texture of
// the screen's size takes only the rectangles painted since the last
// frame (vp::TakeScreenDirtyRects), then the texture is presented from the
// window's top-left corner, each screen pixel a square of scale x scale
// window pixels (nearest-neighbour, never smoothed).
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
    // Window pixels along a side of one screen pixel, 1 or more; the next
    // Present shows the whole screen at the new scale.
    void SetScale(int scale);
    int Scale() const { return m_scale; }
    // The window's part the screen covers: the screen's size times the scale.
    int PresentedWidth() const { return m_width * m_scale; }
    int PresentedHeight() const { return m_height * m_scale; }
    // Rectangles and pixels the last Present copied.
    int LastRects() const { return m_lastRects; }
    long long LastPixels() const { return m_lastPixels; }

private:
    bool FitTexture(int width, int height, bool* recreated);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_scale = 1;
    bool m_scaleChanged = false;
    int m_lastRects = 0;
    long long m_lastPixels = 0;
};
