// The host's rubber-band tool: armed by a plug-in, then fed by the map
// view's mouse handling, which reports the result through hook 3
// (350 line, 351 box, 354 ellipse). This is the tool's state; the band on
// screen is RubberBandPainter's, the routing is the host's.
#pragma once

#include <PluginIf.h>

#include <vector>

enum class ToolKind { None, Line, Box, Ellipse };

struct ToolState {
    ToolKind kind = ToolKind::None;
    UINT pluginId = 0;
    UINT view = 0;
    int flags = 0;
    POINT start{};  // view pixel where the tool was armed
    // Box and ellipse: the drag from the first corner is under way (the
    // press that armed the tool, or the next press when none was held).
    bool dragging = false;
    // Box and ellipse: view pixel of the press that began the drag; a
    // release within the system's drag distance of it is a click.
    POINT pressed{};
    POINT pointer{};  // view pixel the band runs to
    // Line: the points so far, as view pixels (for the band) and as
    // positions in the view map's datum (for the result), in click order.
    std::vector<POINT> pixels;
    std::vector<ToolPointEntry> points;
};

class RubberBandTool {
public:
    static constexpr size_t MAX_LINE_POINTS = 65536;

    void Arm(ToolKind kind, UINT pluginId, UINT view, int flags, POINT start);
    void Disarm() { m_state = ToolState{}; }
    bool Armed() const { return m_state.kind != ToolKind::None; }
    const ToolState& State() const { return m_state; }

    // Line: appends a point; false once the line holds MAX_LINE_POINTS.
    bool AddPoint(POINT pixel, const tagGEOPOS& pos);
    // Box and ellipse: the drag begins at start, for a press at pressed
    // (they differ when the plug-in moved the start onto a figure).
    void BeginDrag(POINT start, POINT pressed);
    void MoveTo(POINT pixel) { m_state.pointer = pixel; }

private:
    ToolState m_state;
};

const char* ToolKindName(ToolKind kind);
