/*
 * Seeds the modal colour dialog from the caller's colour and writes the choice back only on IDOK;
 * edited custom colours are not kept between calls.
 */
#include "ui/ColourChoice.h"

#include <afxdlgs.h>

int ChooseColour(CWnd* owner, COLORREF* colour) {
    COLORREF custom[16] = {};
    custom[0] = *colour;
    CColorDialog dialog(*colour, CC_RGBINIT | CC_FULLOPEN, owner);
    dialog.m_cc.lpCustColors = custom;
    if (dialog.DoModal() != IDOK) {
        return 0;
    }
    *colour = dialog.GetColor();
    return 1;
}
