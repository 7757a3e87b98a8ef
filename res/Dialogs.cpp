// Dialog templates. Controls are listed in tab order.
#include "res/Resources.h"

#include <windows.h>

const vp::DialogTemplate g_toolPaletteTemplate = {
    WS_CHILD | WS_BORDER | DS_SETFONT, 0, 0, 0, 74, 190, "Velmora ツール", "ＭＳ Ｐゴシック", 9, nullptr, 0,
};

const vp::DialogTemplate g_layerPanelTemplate = {
    WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 0, 120, 430, "", "ＭＳ Ｐゴシック", 9, nullptr, 0,
};
