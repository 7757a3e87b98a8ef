// The drawing tool: which of the nine tools is current, whether it is armed,
// which figure kind it makes; and arming the host's rubber-band tools.
#pragma once

#include <PluginIf.h>

enum ToolNumber {
    TOOL_SCROLL = 0,
    TOOL_LINE = 1,
    TOOL_RECT = 2,
    TOOL_ELLIPSE = 3,
    TOOL_POLYGON = 4,
    TOOL_HTEXTAREA = 5,
    TOOL_VTEXTAREA = 6,
    TOOL_HTEXTLINE = 7,
    TOOL_VTEXTLINE = 8,
    TOOL_COUNT = 9,
};

class CToolState {
public:
    virtual ~CToolState() = default;

    void SetTool(int tool);
    int IsArmed() const { return m_armed; }
    // The kind the tool makes while armed, else 0.
    int GetShapeKind() const { return m_armed ? m_shapeKind : 0; }
    // Starts the host tool the figure kind needs at a view pixel; always 1.
    int ArmHostTool(UINT view, const tagGEOPOS& position, POINT point);

    int m_armed = 0;
    int m_tool = TOOL_SCROLL;
    int m_shapeKind = 0;
};

extern CToolState g_toolState;
