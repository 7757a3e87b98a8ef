/*
 * Forwards to the palette through g_paletteLink, testing each function pointer first, so an
 * unconnected palette yields default attributes or no action.
 */
#include "interact/PaletteLink.h"

PaletteLink g_paletteLink;

LineFillAttr PaletteAttributes() { return g_paletteLink.attributes ? g_paletteLink.attributes() : LineFillAttr(); }

void ShowPaletteAttributes(const LineFillAttr& attrs) {
    if (g_paletteLink.showAttributes) {
        g_paletteLink.showAttributes(attrs);
    }
}

void ShowPaletteTool(int tool) {
    if (g_paletteLink.showTool) {
        g_paletteLink.showTool(tool);
    }
}
