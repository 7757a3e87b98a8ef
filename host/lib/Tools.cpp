/*
 * Keeps the state of one rubber-band tool from arming to disarming. Arm starts from an empty
 * state; a line then grows by AddPoint, while a box or ellipse gets its first corner from
 * BeginDrag.
 */
#include "Tools.h"

void RubberBandTool::Arm(ToolKind kind, UINT pluginId, UINT view, int flags, POINT start) {
    m_state = ToolState{};
    m_state.kind = kind;
    m_state.pluginId = pluginId;
    m_state.view = view;
    m_state.flags = flags;
    m_state.start = start;
    m_state.pointer = start;
}

bool RubberBandTool::AddPoint(POINT pixel, const tagGEOPOS& pos) {
    if (m_state.points.size() >= MAX_LINE_POINTS) return false;
    ToolPointEntry entry{};
    entry.pos = pos;
    // Both lists grow together, so one index names the same click in each.
    m_state.points.push_back(entry);
    m_state.pixels.push_back(pixel);
    m_state.pointer = pixel;
    return true;
}

void RubberBandTool::BeginDrag(POINT start, POINT pressed) {
    m_state.dragging = true;
    m_state.start = start;
    m_state.pressed = pressed;
    m_state.pointer = start;
}

const char* ToolKindName(ToolKind kind) {
    switch (kind) {
        case ToolKind::Line: return "line";
        case ToolKind::Box: return "box";
        case ToolKind::Ellipse: return "ellipse";
        case ToolKind::None: break;
    }
    return "none";
}
