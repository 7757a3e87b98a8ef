#include "Tools.h"

void RubberBandTool::Arm(ToolKind kind, UINT pluginId, UINT view, int flags, POINT start) {
    m_state = ToolState{kind, pluginId, view, flags, start};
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
