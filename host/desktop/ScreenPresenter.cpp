/*
 * Mirrors the platform's screen in a texture and draws it enlarged. Present takes the painted
 * rectangles, has FitTexture rebuild the texture when the screen's size changed, uploads, and
 * draws if there was something to upload or a redraw is due. SetScale only leaves a flag, which
 * the next successful upload turns into a redraw. The renderer is not destroyed here and must
 * still exist when the destructor frees the texture.
 */
#include "ScreenPresenter.h"

#include <vplatform/screen.h>

#include <vector>

ScreenPresenter::~ScreenPresenter() {
    if (m_texture) SDL_DestroyTexture(m_texture);
}

bool ScreenPresenter::FitTexture(int width, int height, bool* recreated) {
    *recreated = false;
    if (m_texture && width == m_width && height == m_height) return true;
    if (m_texture) SDL_DestroyTexture(m_texture);
    // The screen's rows are blue, green, red bytes: SDL's BGR24.
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, width, height);
    // Scaled up, a pixel stays a square of one colour.
    if (m_texture) SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    // After a failed creation the size is 0, so the presented area is empty, and the null texture
    // makes the next call try again.
    m_width = m_texture ? width : 0;
    m_height = m_texture ? height : 0;
    *recreated = m_texture != nullptr;
    return m_texture != nullptr;
}

void ScreenPresenter::SetScale(int scale) {
    if (scale < 1 || scale == m_scale) return;
    m_scale = scale;
    m_scaleChanged = true;
}

bool ScreenPresenter::Present(bool force) {
    vp::ScreenPixels screen = vp::GetScreenPixels();
    std::vector<RECT> rects = vp::TakeScreenDirtyRects();
    bool recreated = false;
    if (!screen.bits || screen.bitsPerPixel != 24 || !FitTexture(screen.width, screen.height, &recreated))
        return false;
    // A new texture holds nothing yet: it takes the whole screen.
    if (recreated) rects = {RECT{0, 0, screen.width, screen.height}};
    m_lastRects = static_cast<int>(rects.size());
    m_lastPixels = 0;
    for (const RECT& rect : rects) {
        SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        // Three bytes a pixel, rows pitch bytes apart: left 10, top 2 starts at bits + 2 * pitch +
        // 30.
        const BYTE* first = screen.bits + static_cast<size_t>(rect.top) * screen.pitch + rect.left * 3;
        if (SDL_UpdateTexture(m_texture, &area, first, screen.pitch) != 0) return false;
        m_lastPixels += static_cast<long long>(area.w) * area.h;
    }
    if (m_scaleChanged) force = true;
    m_scaleChanged = false;
    if (rects.empty() && !force) return true;
    // Clearing is needed only where the screen does not reach.
    int outputWidth = 0;
    int outputHeight = 0;
    // A failed size query also clears, since the coverage is then unknown. A screen 800 wide at
    // scale 2 covers 1600, so an output 1600 wide needs no clearing for its width and one of 1601
    // does.
    if (SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight) != 0 || outputWidth > PresentedWidth() ||
        outputHeight > PresentedHeight()) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    SDL_Rect whole{0, 0, m_width, m_height};
    SDL_Rect shown{0, 0, PresentedWidth(), PresentedHeight()};
    if (SDL_RenderCopy(m_renderer, m_texture, &whole, &shown) != 0) return false;
    SDL_RenderPresent(m_renderer);
    return true;
}
