// Draws styled lines pixel by pixel: the dash pattern is laid out in units
// of the line width, each "on" pixel painted as a square dot of that width.
// Started once per figure, so the dash phase runs on along every segment.
#pragma once

#include <windows.h>

class DashPlotter {
public:
    virtual ~DashPlotter() = default;

    void Start(HDC dc, COLORREF colour, int width, int style, const RECT& clientRect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    long long Counter() const { return m_counter; }

private:
    // One dot for pixel (x, y); xMajor tells which way the segment runs.
    void PaintDot(int x, int y, bool xMajor);
    bool Inside(long long x, long long y) const;
    // How many steps after step i of a walk (at counter value counter, at
    // pixel (px, py), painted or not) would paint exactly what it did, so
    // that passing over them changes nothing.
    long long StepsAlike(long long i, long long counter, bool painted, long long px, long long py, bool xMajor,
                         int majorStep, int minorStep, long long major, long long minor) const;
    // Takes one square of a dot into the fills of the walk in progress
    // (side 0, or 1 for a double line's second row of dots): only what
    // shows of it, joined to the side's pending rectangle when the two
    // make one rectangle, the pending one filled first when they do not.
    // All of a walk's squares are of one colour, so the order of the fills
    // does not matter.
    void GatherSquare(int side, const RECT& square);
    // Fills the pending rectangles, and leaves none.
    void FillGathered();
    // The end of a walk: what is pending filled, and the background colour
    // back where setting pixels would have left it.
    void FinishWalk();

    struct Pending {
        RECT rect;
        bool has;
    };

    HDC m_dc = nullptr;
    COLORREF m_colour = 0;
    int m_width = 0;
    int m_style = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    // Segments can be billions of pixels long and the pattern runs on over
    // all of them.
    long long m_counter = 0;
    // The client rectangle inflated by the width; wide, as the width is
    // whatever the figure stores.
    long long m_clipLeft = 0, m_clipTop = 0, m_clipRight = 0, m_clipBottom = 0;
    POINT m_current = {0, 0};
    bool m_fresh = false;
    // What the context shows: it clips to this one rectangle.
    RECT m_visible = {0, 0, 0, 0};
    bool m_hasVisible = false;
    // Dots of width 1 (other than the double line's) are pixels, set as
    // SetPixelV sets them; the rest are squares filled as FillSolidRect
    // fills them, which leaves the background colour set.
    bool m_pixelDots = false;
    Pending m_pending[2] = {{{0, 0, 0, 0}, false}, {{0, 0, 0, 0}, false}};
    // Whether the walk in progress has set the background colour to the
    // line's (other drawing may change it between two walks), and what it
    // was before.
    bool m_backgroundSet = false;
    COLORREF m_savedBackground = 0;
};

// Fills a rectangle in one colour, as MFC's CDC::FillSolidRect does: through
// the background colour, which it leaves set.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour);
