// IsDBCSLeadByte and IsDBCSLeadByteEx.
#include <windows.h>

#include "text/encoding.h"

using namespace vp::impl;

BOOL WINAPI IsDBCSLeadByte(BYTE byte) { return IsCp932LeadByte(byte) ? TRUE : FALSE; }

BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE byte) {
    switch (codePage) {
        // The pseudo code pages for the system, OEM and thread defaults are all answered as 932.
        case CP_ACP:
        case CP_OEMCP:
        case CP_THREAD_ACP:
        case 932:
            return IsCp932LeadByte(byte) ? TRUE : FALSE;
        case 936:  // simplified Chinese
        case 949:  // Korean
        case 950:  // traditional Chinese
            // Leaves out 0x80 and 0xFF; every value between them leads a pair.
            return byte >= 0x81 && byte <= 0xFE ? TRUE : FALSE;
        case 1361:  // Korean, Johab
            // The gaps matter: 0xD4 to 0xD7 and 0xDF do not start a pair.
            return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9)
                       ? TRUE
                       : FALSE;
        default:
            return FALSE;
    }
}
