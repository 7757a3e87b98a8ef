// The host's rubber-band tool: armed by a plug-in, then fed by the map
// view's mouse handling, which reports the result through hook 3
// (350 line, 351 box, 354 ellipse).
#pragma once

#include <PluginIf.h>

enum class ToolKind { None, Line, Box, Ellipse };

struct ToolState {
    ToolKind kind = ToolKind::None;
    UINT pluginId = 0;
    UINT view = 0;
    int flags = 0;
    POINT start{};
};

class RubberBandTool {
public:
    void Arm(ToolKind kind, UINT pluginId, UINT view, int flags, POINT start);
    void Cancel() { m_state = ToolState{}; }
    bool Armed() const { return m_state.kind != ToolKind::None; }
    const ToolState& State() const { return m_state; }

private:
    ToolState m_state;
};

const char* ToolKindName(ToolKind kind);
