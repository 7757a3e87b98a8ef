/*
 * Keeps the current drawing tool and starts the host tool that suits its figure kind. SetTool arms
 * any tool but scrolling, and ArmHostTool then acts on the stored kind.
 */
#include "interact/ToolState.h"

#include "model/PluginIds.h"
#include "model/Shape.h"

CToolState g_toolState;

namespace {

// The figure kind of each tool 1..8.
constexpr int kToolKinds[TOOL_COUNT] = {0, SK_LINE, SK_RECT, SK_ELLIPSE, SK_AREA, SK_TEXT, SK_TEXT, SK_TEXTLINE,
                                        SK_TEXTLINE};

}  // namespace

// A number outside 0 to 8 leaves the current tool as it is.
void CToolState::SetTool(int tool) {
    if (tool < 0 || tool >= TOOL_COUNT) {
        return;
    }
    m_tool = tool;
    // Scrolling disarms but leaves m_shapeKind at its old value; GetShapeKind hides it by
    // returning 0.
    m_armed = tool != TOOL_SCROLL;
    if (tool != TOOL_SCROLL) {
        m_shapeKind = kToolKinds[tool];
    }
}

int CToolState::ArmHostTool(UINT view, const tagGEOPOS& /*position*/, POINT point) {
    if (!m_armed) {
        return 1;
    }
    switch (m_shapeKind) {
        // Text areas share the box tool with rectangles, so the result must be told apart by the
        // armed kind.
        case SK_RECT:
        case SK_TEXT:
            HPI_SelectBoxTool2(g_pluginId, view, 0, point);
            break;
        case SK_ELLIPSE:
            HPI_SelectEllipseTool2(g_pluginId, view, 0, point);
            break;
        case SK_LINE:
        case SK_AREA:
        case SK_TEXTLINE:
            HPI_SelectLineTool2(g_pluginId, view, 0, point);
            break;
        default:
            break;
    }
    return 1;
}
