// The font page: face, size, style flags and colours of a text, with a
// preview of the face drawn as the text renderer draws figures.
#include "ui/PropertyPages.h"

#include "render/DashPlotter.h"
#include "render/GdiSelect.h"
#include "ui/AttributeControls.h"
#include "ui/ColourChoice.h"

#include <cstdlib>

namespace {

// Suggestions for the size box only. The value used is the text in its edit part, which atof
// parses, so a typed size such as 13.5 works as well.
const char* const kFontSizes[] = {"8",  "9",  "10", "10.5", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26",   "28", "36", "48", "72"};

// What AddFace needs besides the font itself, passed through the enumeration's LPARAM. It lives on
// FillFaceList's stack, which is enough because the enumeration finishes before that method
// returns.
struct FaceFilter {
    CComboBox* list;
    int vertical;
    int trueTypeOnly;
};

// Called once per enumerated font. It returns 1 on each path, since 0 would end the enumeration
// and leave the list short.
int CALLBACK AddFace(const LOGFONTA* logFont, const TEXTMETRICA*, DWORD fontType, LPARAM param) {
    const auto& filter = *reinterpret_cast<const FaceFilter*>(param);
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(logFont);
    const char* name = reinterpret_cast<const char*>(full->elfFullName);
    // Windows marks the vertical-writing form of a face with a leading '@'. A vertical text lists
    // only those forms and a horizontal text only the others.
    bool atForm = name[0] == '@';
    if (atForm != (filter.vertical != 0)) return 1;
    if (filter.trueTypeOnly && !(fontType & TRUETYPE_FONTTYPE)) return 1;
    // With DEFAULT_CHARSET the same face is reported once for each character set it supports, so a
    // name already in the list is skipped.
    if (filter.list->FindStringExact(-1, name) != CB_ERR) return 1;
    filter.list->AddString(name);
    return 1;
}

}  // namespace

// Picks have handlers of their own because the edit part still holds the old text at that moment.
// Typing and check boxes share OnFieldChanged, which can read the controls as they are.
BEGIN_MESSAGE_MAP(CPropertyFont, CPropertyPage)
ON_CBN_SELCHANGE(IDC_PROP_FACE, OnFacePicked)
ON_CBN_SELCHANGE(IDC_PROP_FONT_SIZE, OnSizePicked)
ON_CBN_EDITCHANGE(IDC_PROP_FACE, OnFieldChanged)
ON_CBN_EDITCHANGE(IDC_PROP_FONT_SIZE, OnFieldChanged)
ON_BN_CLICKED(IDC_PROP_BOLD, OnFieldChanged)
ON_BN_CLICKED(IDC_PROP_OUTLINE, OnFieldChanged)
ON_BN_CLICKED(IDC_PROP_ITALIC, OnFieldChanged)
ON_BN_CLICKED(IDC_PROP_UNDERLINE, OnFieldChanged)
ON_BN_CLICKED(IDC_PROP_TEXT_COLOUR, OnTextColour)
ON_BN_CLICKED(IDC_PROP_OUTLINE_COLOUR, OnOutlineColour)
END_MESSAGE_MAP()

BOOL CPropertyFont::OnInitDialog() {
    m_sizeList.Attach(::GetDlgItem(m_hWnd, IDC_PROP_FONT_SIZE));
    m_faceList.Attach(::GetDlgItem(m_hWnd, IDC_PROP_FACE));
    // Filled before the base OnInitDialog, whose data exchange then finds the size in the list and
    // can select it.
    for (const char* size : kFontSizes) m_sizeList.AddString(size);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_PROP_PREVIEW), SW_HIDE);
    CPropertyPage::OnInitDialog();
    FillFaceList();
    // Loaded again, now that the face can be selected in the list.
    UpdateData(FALSE);
    return TRUE;
}

// The two colours are not exchanged here. They live only in m_textColor and m_outlineColor, which
// the colour buttons change directly.
void CPropertyFont::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_CBString(dx, IDC_PROP_FONT_SIZE, m_sizeText);
    DDX_CBString(dx, IDC_PROP_FACE, m_face);
    DDX_Check(dx, IDC_PROP_BOLD, m_bold);
    DDX_Check(dx, IDC_PROP_OUTLINE, m_outline);
    DDX_Check(dx, IDC_PROP_ITALIC, m_italic);
    DDX_Check(dx, IDC_PROP_UNDERLINE, m_underline);
}

void CPropertyFont::FillFaceList() {
    // Emptying a combo box also clears its edit part. m_face keeps the name, and OnInitDialog puts
    // it back with a second UpdateData(FALSE).
    m_faceList.ResetContent();
    HDC dc = ::GetDC(m_hWnd);
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    FaceFilter filter{&m_faceList, m_vertical, m_trueTypeOnly};
    ::EnumFontFamiliesExA(dc, &all, AddFace, reinterpret_cast<LPARAM>(&filter), 0);
    ::ReleaseDC(m_hWnd, dc);
}

BOOL CPropertyFont::OnWndMsg(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (msg == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        // Actions that only move the focus are left out here and go on to the base class.
        if ((item.CtlID == IDC_PROP_TEXT_COLOUR || item.CtlID == IDC_PROP_OUTLINE_COLOUR) &&
            (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
            DrawColourSwatch(item, item.CtlID == IDC_PROP_TEXT_COLOUR ? m_textColor : m_outlineColor);
            *result = TRUE;
            return TRUE;
        }
    }
    if (msg == WM_PAINT) {
        // The page paints (and erases) first; the preview goes on top.
        *result = DefWindowProc(msg, wparam, lparam);
        RefreshPreview();
        // Handled in full: passing WM_PAINT on to the base class would paint the page a second
        // time.
        return TRUE;
    }
    return CPropertyPage::OnWndMsg(msg, wparam, lparam, result);
}

// The list's id tells RefreshPreview which field to take from the picked item instead of the edit
// text.
void CPropertyFont::OnFacePicked() { RefreshPreview(IDC_PROP_FACE); }
void CPropertyFont::OnSizePicked() { RefreshPreview(IDC_PROP_FONT_SIZE); }
void CPropertyFont::OnFieldChanged() { RefreshPreview(); }

void CPropertyFont::OnTextColour() {
    // The result is not looked at, so swatch and preview are redrawn even if the colour stayed the
    // same.
    ChooseColour(this, &m_textColor);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_PROP_TEXT_COLOUR), nullptr, FALSE);
    RefreshPreview();
}

void CPropertyFont::OnOutlineColour() {
    ChooseColour(this, &m_outlineColor);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_PROP_OUTLINE_COLOUR), nullptr, FALSE);
    RefreshPreview();
}

void CPropertyFont::RefreshPreview(int pickedFrom) {
    UpdateData(TRUE);
    // A picked item is not in the list's edit part yet.
    if (pickedFrom) {
        CComboBox& list = pickedFrom == IDC_PROP_FACE ? m_faceList : m_sizeList;
        int picked = list.GetCurSel();
        // GetCurSel gives -1 when nothing is selected; the text read by UpdateData then stands.
        if (picked >= 0) {
            list.GetLBText(picked, pickedFrom == IDC_PROP_FACE ? m_face : m_sizeText);
        }
    }
    DrawPreview();
}

void CPropertyFont::DrawPreview() {
    // The hidden control serves only as a marker for the preview's place and size. The drawing
    // goes onto the page itself.
    HWND marker = ::GetDlgItem(m_hWnd, IDC_PROP_PREVIEW);
    if (!marker) {
        return;
    }
    RECT box;
    ::GetWindowRect(marker, &box);
    POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    ::ScreenToClient(m_hWnd, &corners[0]);
    ::ScreenToClient(m_hWnd, &corners[1]);
    box = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};

    HDC dc = ::GetDC(m_hWnd);
    // A sunken field: shadow at the top and left, highlight at the bottom and right.
    FillSolidRect(dc, RECT{box.left, box.top, box.right, box.top + 1}, GetSysColor(COLOR_BTNSHADOW));
    FillSolidRect(dc, RECT{box.left, box.top, box.left + 1, box.bottom}, GetSysColor(COLOR_BTNSHADOW));
    // Drawn after the shadow, so the highlight takes the two corner pixels that both cover, top
    // right and bottom left.
    FillSolidRect(dc, RECT{box.left, box.bottom - 1, box.right, box.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillSolidRect(dc, RECT{box.right - 1, box.top, box.right, box.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT inside = box;
    InflateRect(&inside, -1, -1);
    FillSolidRect(dc, inside, GetSysColor(COLOR_BTNFACE));

    // A temporary attribute set, so the preview never touches the figure. m_vertical is not
    // copied: the sample is drawn horizontally whatever its value.
    CFontAttr sample;
    sample.m_face = m_face;
    // Tenths of a point, cut off: "10.5" gives 105. Text that is not a number gives 0 here; the
    // fallback to 10 points belongs to FontSizeOf in ui/PropertySheet.cpp.
    sample.m_size = static_cast<int>(std::atof(m_sizeText.GetString()) * 10.0);
    sample.m_bold = m_bold;
    sample.m_outline = m_outline;
    sample.m_italic = m_italic;
    sample.m_underline = m_underline;
    sample.m_textColor = m_textColor;
    sample.m_outlineColor = m_outlineColor;
    HFONT font = nullptr;
    // If no font can be made, the box stays as an empty sunken field.
    if (sample.MakeFont(dc, &font)) {
        // Declared before the selection on purpose: destructors run in reverse order, so the font
        // leaves the DC before its owner goes.
        GdiObject<HFONT> owned(font);
        ScopedSelect select(dc, font);
        int previousMode = SetBkMode(dc, TRANSPARENT);
        // One line, vertically centred.
        int height = sample.m_metrics.tmHeight;
        // In a box 40 pixels high a font of height 16 starts 12 below the top. A font of height 60
        // starts 10 above it, and the clip below cuts off the excess at both ends.
        RECT line = {inside.left + 2, inside.top + (inside.bottom - inside.top - height) / 2, inside.right,
                     inside.bottom};
        // RestoreDC is what removes the clip rectangle again.
        int saved = SaveDC(dc);
        IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
        sample.DrawHorizontalText(dc, m_face, line);
        RestoreDC(dc, saved);
        SetBkMode(dc, previousMode);
    }
    ::ReleaseDC(m_hWnd, dc);
}
