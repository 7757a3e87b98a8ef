// The tool palette as the interaction sees it. The palette (ui/) stands above
// the interaction, so the shell connects the two at load; until then, and in
// tests without a panel, new figures take the default attributes and nothing
// is shown.
#pragma once

#include "model/Shape.h"

struct PaletteLink {
    // The line and fill attributes that new figures take.
    LineFillAttr (*attributes)() = nullptr;
    // Shows a selected figure's attributes in the palette (they become the
    // attributes of new figures).
    void (*showAttributes)(const LineFillAttr& attrs) = nullptr;
    // Shows tool 0..8 as the current one.
    void (*showTool)(int tool) = nullptr;
};

extern PaletteLink g_paletteLink;

// The attributes for a new figure: the palette's, or the defaults.
LineFillAttr PaletteAttributes();
void ShowPaletteAttributes(const LineFillAttr& attrs);
void ShowPaletteTool(int tool);
