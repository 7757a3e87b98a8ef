/*
 * Turns an angle in degrees into the text of up to four edit fields and back, in one of three
 * notations. SetValue and SwitchNotation both reduce the angle to minutes, seconds and hundredths,
 * which StoreInNotation packs into the part members and ShowFields writes out; ReadFields goes the
 * other way for GetValue and SwitchNotation. What the parts mean depends on m_notation, so the two
 * must change together. The sign is kept apart from the degrees. The child windows exist only
 * after AttachPlaceholder, and m_notCreated tells the other methods so.
 */
#include "ui/LatLonEdit.h"

#include "model/PluginIds.h"
#include "model/TextCharacters.h"
#include "res/resource.h"

#include <PluginIf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char LATLON_KEY_LAT[] = "LatLonEditLat";
const char LATLON_KEY_LON[] = "LatLonEditLon";
const char LATLON_INVALID[] = "数値が不正です.";
const char LATLON_WIDTH_SAMPLE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int LATLON_FONT_POINT_TENTHS = 100;
constexpr int LATLON_LAT_LIMIT = 90;
constexpr int LATLON_LON_LIMIT = 180;

// Just over half a hundredth of a second: the value goes to the nearest
// hundredth before it is split.
constexpr double LATLON_ROUNDING = 1.4166666666666665e-6;
constexpr double LATLON_DEG_PER_MIN = 0.016666666666666666;
constexpr double LATLON_MIN_PER_SEC = 0.016666666666666666;
constexpr double LATLON_DEG_PER_SEC = 0.0002777777777777778;
// A hundredth of a second is 1/360000 of a degree and 1/6000 of a minute; a millionth of a degree
// is 0.00006 of a minute.
constexpr double LATLON_DEG_PER_HUNDREDTH = 2.777777777777778e-6;
constexpr double LATLON_MIN_PER_HUNDREDTH = 0.00016666666666666666;
constexpr double LATLON_MIN_PER_MILLIONTH = 5.9999999999999995e-05;

// The notation menu's entries, in the order of the notations.
const char* const LATLON_MENU_TEXTS[LATLON_NOTATION_COUNT] = {"dddﾟmm'ss.ss\"", "dddﾟmm.mmmm'", "ddd.ddddddﾟ"};

// One child's place: x = cx * c + dx, width = widthC * c; widthC 0 hides it.
struct ChildPlace {
    int cx;
    int dx;
    int widthC;
};

// Degrees, mark 1, part 1, mark 2, part 2, mark 3, part 3, mark 4, button.
constexpr int LATLON_PLACES = 9;
// The columns follow the order of the children array in LayOut. In each row the button ends 2
// pixels inside the box that Paint draws: with c = 8 the first notation's button spans 114 to 130
// and the box is 16 * 8 + 4 = 132 wide.
const ChildPlace LATLON_LAYOUT[LATLON_NOTATION_COUNT][LATLON_PLACES] = {
    {{0, 2, 4}, {4, 2, 1}, {5, 2, 2}, {7, 3, 1}, {8, 2, 2}, {10, 2, 1}, {11, 2, 2}, {13, 2, 1}, {14, 2, 2}},
    {{0, 2, 4}, {4, 2, 1}, {5, 2, 2}, {7, 3, 1}, {8, 2, 4}, {12, 2, 1}, {0, 0, 0}, {0, 0, 0}, {13, 2, 2}},
    {{0, 2, 4}, {4, 2, 1}, {5, 2, 6}, {11, 3, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {12, 2, 2}},
};
const char* const LATLON_MARKS[LATLON_NOTATION_COUNT][LATLON_FIELD_COUNT] = {
    {"ﾟ", "'", ".", "\""},
    {"ﾟ", ".", "'", ""},
    {".", "ﾟ", "", ""},
};
// The sunken field's width: w = wC * c + 4.
const int LATLON_FIELD_BOX_C[LATLON_NOTATION_COUNT] = {16, 15, 14};
// Must agree with the fields that have a width in LATLON_LAYOUT: the arrow keys use this count to
// avoid giving the focus to a hidden field.
const int LATLON_VISIBLE_FIELDS[LATLON_NOTATION_COUNT] = {4, 3, 2};

std::string TextOf(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return std::string(static_cast<LPCSTR>(text));
}

// Characters (not bytes) among the first `bytes` bytes of a code page 932 text.
int CharactersIn(const std::string& text, size_t bytes) {
    int length = static_cast<int>(std::min(bytes, text.size()));
    int count = 0;
    for (int at = 0; at < length; at += CharacterLengthAt(text.c_str(), at, length)) {
        ++count;
    }
    return count;
}

// The text's leading integer, as C reads one (spaces, a sign, digits); 0
// when it has none. Long digit runs stop growing past any valid value.
int LeadingInteger(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // Capping at 1000000000 after each digit keeps the next multiplication far inside long long
    // and the result inside int, while still failing the range checks in ReadFields.
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), 1000000000LL);
    }
    return static_cast<int>(negative ? -value : value);
}

// Right and bottom are exclusive, as FillRect takes them, so a strip from x to x + 1 is one pixel
// wide.
void FillWithSysColour(HDC dc, int left, int top, int right, int bottom, int colour) {
    RECT rect{left, top, right, bottom};
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(colour));
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

}  // namespace

// ---- the fields ----

LRESULT CLatLonField::WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_KEYDOWN:
            // When the owner has moved the focus, the key ends here; otherwise the edit moves its
            // caret as usual.
            if ((wparam == VK_LEFT || wparam == VK_RIGHT) && m_owner &&
                m_owner->MoveOutOfField(m_index, static_cast<UINT>(wparam))) {
                return 0;
            }
            break;
        case WM_SETFOCUS: {
            // The edit handles the focus first, so that the selection set afterwards is the one
            // that stays.
            LRESULT result = CEdit::WindowProc(msg, wparam, lparam);
            // The whole text, with the caret at its first character.
            int length = ::GetWindowTextLengthA(m_hWnd);
            // The selection runs backwards from the end to 0. Typing then replaces the whole text,
            // and either arrow key leaves the field at once, because MoveOutOfField sees a start
            // of 0 and an end at the text's length.
            SetSel(length, 0);
            return result;
        }
        case WM_LBUTTONDOWN:
            // A click that brings the focus keeps the whole text selected, as
            // the focus coming any other way does; once focused, clicks place
            // the caret as in any edit.
            if (::GetFocus() != m_hWnd) {
                SetFocus();
                return 0;
            }
            break;
        // With DLGC_HASSETSEL set, the dialog manager would select the text itself on Tab and
        // leave the caret at the other end.
        case WM_GETDLGCODE:
            // The field chooses its own selection when it gets the focus.
            return CEdit::WindowProc(msg, wparam, lparam) & ~static_cast<LRESULT>(DLGC_HASSETSEL);
        default:
            break;
    }
    return CEdit::WindowProc(msg, wparam, lparam);
}

// ---- the control ----

CLatLonEdit::CLatLonEdit(bool isLatitude) : m_isLat(isLatitude ? 1 : 0) {
    m_notation = HPI_GetProfileInt(g_pluginId, m_isLat ? LATLON_KEY_LAT : LATLON_KEY_LON, LATLON_DMS);
    // m_notation indexes the layout tables without further checks, so a stored number outside them
    // has to be replaced here.
    if (m_notation < 0 || m_notation >= LATLON_NOTATION_COUNT) {
        m_notation = LATLON_DMS;
    }
    m_font.CreatePointFont(LATLON_FONT_POINT_TENTHS, "ＭＳ ゴシック");
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
        m_fieldEdit[i].m_owner = this;
        m_fieldEdit[i].m_index = i;
    }
}

CLatLonEdit::~CLatLonEdit() {
    // Destroyed here, while its messages still reach this control, so that
    // it remembers its notation.
    if (m_hWnd) {
        DestroyWindow();
    }
    // Destroying the control's window has already destroyed its children, so these calls matter
    // only for windows still left. The font and the brush go last, after the windows that use
    // them.
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
        m_fieldEdit[i].DestroyWindow();
        m_unitLabel[i].DestroyWindow();
    }
    m_menuButton.DestroyWindow();
    m_font.DeleteObject();
    if (m_windowBrush) {
        ::DeleteObject(m_windowBrush);
    }
}

// Fails without changing anything when the parent or the placeholder is missing or when this
// control already has a window. A value or enabled state set earlier is kept in the members and
// applied here.
BOOL CLatLonEdit::AttachPlaceholder(int placeholderId, CWnd* parent) {
    HWND placeholder = parent ? ::GetDlgItem(parent->GetSafeHwnd(), placeholderId) : nullptr;
    if (!placeholder || m_hWnd || !Attach(placeholder)) {
        return FALSE;
    }
    // From now on the placeholder's messages come here first.
    m_superProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(placeholder, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&CWnd::AfxWndProc)));
    m_ctrlId = placeholderId;
    m_windowBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    RECT none{0, 0, 0, 0};
    // The windows start with an empty rectangle and the fields and marks start hidden; LayOut
    // places them and shows those the notation uses. The field ids must be consecutive, since
    // WM_COMMAND gets the index back by subtracting IDC_LATLON_DEG.
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
        // The fields are only as wide as their digits: without scrolling an
        // edit would refuse the last digit that does not fit its margins.
        m_fieldEdit[i].CreateEx(0, "EDIT", "", WS_CHILD | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, none, this,
                                static_cast<UINT>(IDC_LATLON_DEG + i));
        m_unitLabel[i].Create("", WS_CHILD | SS_LEFT, none, this);
        m_fieldEdit[i].SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), 0);
        m_unitLabel[i].SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), 0);
        m_fieldEdit[i].EnableWindow(m_enabled);
    }
    m_menuButton.Create("#", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none, this, IDC_LATLON_MENU);
    m_menuButton.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), 0);
    // Cleared only now that all children exist: until then EN_CHANGE is ignored and SetValue and
    // Enable only store what they are given.
    m_notCreated = 0;
    ShowFields();
    LayOut();
    return TRUE;
}

// Works on the absolute value and keeps the sign in m_negative, because whole degrees cannot carry
// it: -0.5 becomes 0 degrees with the flag set and is shown as "-0" and "30".
void CLatLonEdit::SetValue(double degrees) {
    m_negative = degrees < 0 ? 1 : 0;
    // Adding the rounding before the split lets a carry run through all units. 10 degrees 59'
    // 59.996" is about 10.9999989; with the rounding it passes 11 and gives 11, 0, 0, 0 instead of
    // 60 seconds.
    double v = std::fabs(degrees) + LATLON_ROUNDING;
    m_deg = static_cast<int>(v);
    v = (v - m_deg) * 60;
    int min = static_cast<int>(v);
    v = (v - min) * 60;
    int sec = static_cast<int>(v);
    int hundredths = static_cast<int>((v - sec) * 100);
    StoreInNotation(min, sec, hundredths);
    if (!m_notCreated) {
        ShowFields();
        SetFocus();
    }
}

// Also stores what it read in the members. The parts are added to the whole degrees and the sign
// is applied last, so "-0" with 30 minutes gives -0.5. For example 35, 30, 15, 50 in the first
// notation gives 35 + 0.5 + 0.0041667 + 0.0001389 = 35.5043056. A null pointer makes this a check
// of the fields only.
bool CLatLonEdit::GetValue(double* degrees) {
    if (!ReadFields()) {
        return false;
    }
    double value = m_deg;
    switch (m_notation) {
        case LATLON_DMS:
            value += m_part1 * LATLON_DEG_PER_MIN + m_part2 * LATLON_DEG_PER_SEC + m_part3 * LATLON_DEG_PER_HUNDREDTH;
            break;
        case LATLON_DECIMAL_MIN:
            value += m_part1 * LATLON_DEG_PER_MIN + m_part2 * 0.0001 * LATLON_DEG_PER_MIN;
            break;
        default:
            value += m_part1 * 1e-6;
            break;
    }
    if (degrees) {
        *degrees = m_negative ? -value : value;
    }
    return true;
}

// Before the children exist only the wish is stored, and AttachPlaceholder applies it. The menu
// button is left alone, so the notation can be changed while the fields are disabled.
void CLatLonEdit::Enable(bool enable) {
    m_enabled = enable ? 1 : 0;
    if (m_notCreated) {
        return;
    }
    for (CLatLonField& field : m_fieldEdit) {
        field.EnableWindow(m_enabled);
    }
    Invalidate();
}

void CLatLonEdit::StoreInNotation(int min, int sec, int hundredths) {
    switch (m_notation) {
        case LATLON_DMS:
            m_part1 = min;
            m_part2 = sec;
            m_part3 = hundredths;
            break;
        case LATLON_DECIMAL_MIN:
            m_part1 = min;
            // Seconds become ten-thousandths of a minute, rounded to the nearest: 15.50" is
            // 0.258333 minutes, so 2583.33 + 0.51 is cut to 2583. The largest input, 59.99", gives
            // 9998, so the result stays within four digits.
            m_part2 = static_cast<int>((hundredths * LATLON_MIN_PER_HUNDREDTH + sec * LATLON_MIN_PER_SEC) * 10000 + 0.51);
            m_part3 = 0;
            break;
        default:
            // The same for millionths of a degree: 30' 15.50" is 0.50430556 degrees, so 504305.56
            // + 0.51 is cut to 504306. At 59' 59.99" the result is 999997, still six digits.
            m_part1 = static_cast<int>((hundredths * LATLON_DEG_PER_HUNDREDTH + sec * LATLON_DEG_PER_SEC +
                                        min * LATLON_DEG_PER_MIN) * 1000000 + 0.51);
            m_part2 = 0;
            m_part3 = 0;
            break;
    }
}

// Everything is read into locals and reaches the members only after all checks pass, so a refused
// entry leaves the last good value in place. An empty field counts as 0, except that an empty
// fraction is first filled with zeros, which gives the same.
bool CLatLonEdit::ReadFields() {
    std::string degrees = TextOf(m_fieldEdit[0]);
    std::string parts[3] = {TextOf(m_fieldEdit[1]), TextOf(m_fieldEdit[2]), TextOf(m_fieldEdit[3])};
    // A short fraction is read as if its missing digits were zeros.
    if (m_notation == LATLON_DECIMAL_DEG && parts[0].size() < 6) {
        parts[0].append(6 - parts[0].size(), '0');
    } else if (m_notation == LATLON_DECIMAL_MIN && parts[1].size() < 4) {
        parts[1].append(4 - parts[1].size(), '0');
    }
    // The minus sign is looked for in the text, since the integer read from "-0" has lost it.
    int negative = degrees.find('-') != std::string::npos ? 1 : 0;
    int deg = std::abs(LeadingInteger(degrees));
    int part1 = LeadingInteger(parts[0]);
    int part2 = m_notation == LATLON_DECIMAL_DEG ? 0 : LeadingInteger(parts[1]);
    int part3 = m_notation == LATLON_DMS ? LeadingInteger(parts[2]) : 0;
    // Parts are compared with 0 as well because a field accepts a typed minus sign. In the decimal
    // notations the upper bounds also refuse a fraction with too many significant digits, such as
    // 1234567 millionths.
    bool ok = deg <= (m_isLat ? LATLON_LAT_LIMIT : LATLON_LON_LIMIT);
    switch (m_notation) {
        case LATLON_DMS:
            ok = ok && part1 >= 0 && part1 < 60 && part2 >= 0 && part2 < 60 && part3 >= 0 && part3 < 100;
            break;
        case LATLON_DECIMAL_MIN:
            ok = ok && part1 >= 0 && part1 < 60 && part2 >= 0 && part2 <= 9999;
            break;
        default:
            ok = ok && part1 >= 0 && part1 <= 999999;
            break;
    }
    if (!ok) {
        AfxMessageBox(LATLON_INVALID, MB_ICONWARNING);
        return false;
    }
    m_negative = negative;
    m_deg = deg;
    m_part1 = part1;
    m_part2 = part2;
    m_part3 = part3;
    return true;
}

// Writes the members in the current notation; fields it does not use get an empty text. The zero
// padding carries meaning: 5 millionths must appear as "000005", because ReadFields would take a
// bare "5" for "500000".
void CLatLonEdit::ShowFields() {
    char texts[LATLON_FIELD_COUNT][16] = {};
    std::snprintf(texts[0], sizeof texts[0], m_negative ? "-%d" : "%d", m_deg);
    switch (m_notation) {
        case LATLON_DMS:
            std::snprintf(texts[1], sizeof texts[1], "%02d", m_part1);
            std::snprintf(texts[2], sizeof texts[2], "%02d", m_part2);
            std::snprintf(texts[3], sizeof texts[3], "%02d", m_part3);
            break;
        case LATLON_DECIMAL_MIN:
            std::snprintf(texts[1], sizeof texts[1], "%02d", m_part1);
            std::snprintf(texts[2], sizeof texts[2], "%04d", m_part2);
            break;
        default:
            std::snprintf(texts[1], sizeof texts[1], "%06d", m_part1);
            break;
    }
    // Each SetWindowText raises EN_CHANGE. Without this flag OnFieldChange would take the new
    // texts for typing and move the focus.
    m_updating = 1;
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
        m_fieldEdit[i].SetWindowText(texts[i]);
    }
    m_updating = 0;
}

// The average is taken over the 62 characters of the sample and rounded to the nearest pixel: a
// sample 434 pixels wide gives (434 + 31) / 62 + 1 = 8. LayOut and Paint both measure this way,
// which keeps the fields inside the drawn box.
void CLatLonEdit::MeasureCell(HDC dc, int* c, int* h) const {
    HGDIOBJ previous = ::SelectObject(dc, static_cast<HFONT>(m_font));
    SIZE sample{};
    ::GetTextExtentPoint32A(dc, LATLON_WIDTH_SAMPLE, 62, &sample);
    SIZE eight{};
    ::GetTextExtentPoint32A(dc, "8", 1, &eight);
    ::SelectObject(dc, previous);
    *c = (sample.cx + 31) / 62 + 1;
    *h = eight.cy + 2;
}

// Depends only on m_notation and the font, so it must run after each change of notation. The
// children move without repainting, and the Invalidate at the end redraws the control once.
void CLatLonEdit::LayOut() {
    HDC dc = ::GetDC(m_hWnd);
    int c = 0;
    int h = 0;
    MeasureCell(dc, &c, &h);
    ::ReleaseDC(m_hWnd, dc);

    // Same order as the columns of LATLON_LAYOUT: fields and marks in turn, then the button.
    CWnd* children[LATLON_PLACES] = {&m_fieldEdit[0], &m_unitLabel[0], &m_fieldEdit[1], &m_unitLabel[1],
                                     &m_fieldEdit[2], &m_unitLabel[2], &m_fieldEdit[3], &m_unitLabel[3],
                                     &m_menuButton};
    for (int i = 0; i < LATLON_PLACES; ++i) {
        const ChildPlace& place = LATLON_LAYOUT[m_notation][i];
        if (place.widthC == 0) {
            children[i]->ShowWindow(SW_HIDE);
            continue;
        }
        children[i]->MoveWindow(place.cx * c + place.dx, 2, place.widthC * c, h, FALSE);
        children[i]->ShowWindow(SW_SHOW);
    }
    for (int i = 0; i < LATLON_FIELD_COUNT; ++i) {
        m_unitLabel[i].SetWindowText(LATLON_MARKS[m_notation][i]);
    }
    Invalidate();
}

// Draws the background and the sunken box; the fields, marks and button are windows that paint
// themselves. The children start at y = 2 and are one row high, so the box is row + 4 high, which
// leaves two pixels for the frames on each side.
void CLatLonEdit::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client{};
    GetClientRect(&client);
    FillWithSysColour(dc, client.left, client.top, client.right, client.bottom, COLOR_BTNFACE);

    int c = 0;
    int row = 0;
    MeasureCell(dc, &c, &row);
    int w = LATLON_FIELD_BOX_C[m_notation] * c + 4;
    int h = row + 4;

    FillWithSysColour(dc, 0, 0, w, h, COLOR_WINDOW);
    // Outer frame: shadow above and left, highlight below and right.
    FillWithSysColour(dc, 0, 0, w - 1, 1, COLOR_BTNSHADOW);
    // The shadow strips stop one pixel short, so the highlight strips own the bottom left and top
    // right corners. The inner frame is built the same way one pixel further in.
    FillWithSysColour(dc, 0, 0, 1, h - 1, COLOR_BTNSHADOW);
    FillWithSysColour(dc, 0, h - 1, w, h, COLOR_BTNHIGHLIGHT);
    FillWithSysColour(dc, w - 1, 0, w, h, COLOR_BTNHIGHLIGHT);
    // Inner frame: window frame above and left, button face below and right.
    FillWithSysColour(dc, 1, 1, w - 2, 2, COLOR_WINDOWFRAME);
    FillWithSysColour(dc, 1, 1, 2, h - 2, COLOR_WINDOWFRAME);
    FillWithSysColour(dc, 1, h - 2, w - 1, h - 1, COLOR_BTNFACE);
    FillWithSysColour(dc, w - 2, 1, w - 1, h - 1, COLOR_BTNFACE);
    ::EndPaint(m_hWnd, &paint);
}

LRESULT CLatLonEdit::WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        // Paint fills the whole client area, so erasing first would only make it flicker.
        case WM_ERASEBKGND:
            return 1;
        // The control has no input of its own and passes the focus to the degrees field. SetValue
        // relies on this when it calls SetFocus.
        case WM_SETFOCUS:
            if (!m_notCreated) {
                m_fieldEdit[0].SetFocus();
            }
            return 0;
        // Sent by the marks and also by disabled edit fields, so both keep the window colour. The
        // system does not free the returned brush; it stays with this control until the
        // destructor.
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wparam);
            ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(m_windowBrush);
        }
        case WM_DESTROY:
            // The notation the user chose is remembered for the next control
            // of this kind. A control left in the notation it was made with
            // (a page never shown, the centre of a sheet edited by its
            // corners) has nothing to say: it would put back the old
            // notation over the one chosen in its neighbour.
            if (m_notationChosen) {
                HPI_WriteProfileInt(g_pluginId, m_isLat ? LATLON_KEY_LAT : LATLON_KEY_LON, m_notation);
            }
            break;
        case WM_COMMAND: {
            UINT id = LOWORD(wparam);
            UINT code = HIWORD(wparam);
            // The children are windows of this control, so their notifications arrive here and not
            // at the dialog.
            if (code == EN_CHANGE && id >= IDC_LATLON_DEG && id < IDC_LATLON_DEG + LATLON_FIELD_COUNT) {
                OnFieldChange(static_cast<int>(id - IDC_LATLON_DEG));
                return 0;
            }
            if (code == BN_CLICKED && id == IDC_LATLON_MENU) {
                OnMenuButton();
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return CStatic::WindowProc(msg, wparam, lparam);
}

int CLatLonEdit::VisibleFields() const { return LATLON_VISIBLE_FIELDS[m_notation]; }

int CLatLonEdit::Neighbour(int index, int step) const {
    int next = index + step;
    return next >= 0 && next < VisibleFields() ? next : -1;
}

// Moves the focus to the next field once the typed text is complete. The next field then selects
// its text, so further digits replace it.
void CLatLonEdit::OnFieldChange(int index) {
    if (m_updating || m_notCreated) {
        return;
    }
    std::string text = TextOf(m_fieldEdit[index]);
    int characters = CharactersIn(text, text.size());
    bool advance = false;
    switch (index) {
        case 0:
            // Two significant digits complete a latitude and three a longitude: "35" or "-35"
            // moves on for a latitude, while a longitude waits for "135". More than three
            // characters move on in any case.
            advance = std::abs(LeadingInteger(text)) >= (m_isLat ? 10 : 100) || characters > 3;
            break;
        case 1:
            // In decimal degrees this is the last visible field, so the focus stays.
            advance = m_notation != LATLON_DECIMAL_DEG && characters >= 2;
            break;
        case 2:
            advance = m_notation == LATLON_DMS && characters >= 2;
            break;
        default:
            break;
    }
    // The last field does not set advance, so index + 1 stays inside the array.
    if (advance) {
        m_fieldEdit[index + 1].SetFocus();
    }
}

bool CLatLonEdit::MoveOutOfField(int index, UINT key) {
    int next = Neighbour(index, key == VK_RIGHT ? 1 : -1);
    if (next < 0) {
        return false;
    }
    CLatLonField& field = m_fieldEdit[index];
    std::string text = TextOf(field);
    int start = 0;
    int end = 0;
    // GetSel answers byte offsets, which CharactersIn turns into characters before they are
    // compared.
    field.GetSel(start, end);
    int length = CharactersIn(text, text.size());
    // Right leaves once the selection ends at or after the start of the last character: in "135"
    // an end of 0 or 1 keeps the key in the field, 2 or 3 moves on. Left leaves only when the
    // selection starts before the first character.
    bool leaves = key == VK_RIGHT
                      ? length == 0 || CharactersIn(text, static_cast<size_t>(end)) >= length - 1
                      : CharactersIn(text, static_cast<size_t>(start)) == 0;
    if (!leaves) {
        return false;
    }
    m_fieldEdit[next].SetFocus();
    return true;
}

void CLatLonEdit::OnMenuButton() {
    // The button does not stay the dialog's default button.
    m_menuButton.SetButtonStyle(BS_PUSHBUTTON);
    RECT button{};
    m_menuButton.GetWindowRect(&button);
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < LATLON_NOTATION_COUNT; ++i) {
        ::AppendMenuA(menu, MF_STRING | (i == m_notation ? MF_CHECKED : MF_UNCHECKED),
                      static_cast<UINT_PTR>(ID_LATLON_NOTATION_FIRST + i), LATLON_MENU_TEXTS[i]);
    }
    // With TPM_RETURNCMD the call waits for the choice and returns its id, or 0 when the menu is
    // dismissed; 0 falls outside the range tested below.
    UINT command = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, button.left, button.bottom, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (command >= ID_LATLON_NOTATION_FIRST && command < ID_LATLON_NOTATION_FIRST + LATLON_NOTATION_COUNT) {
        SwitchNotation(static_cast<int>(command - ID_LATLON_NOTATION_FIRST));
        m_notationChosen = 1;
    }
}

// Reads the fields in the old notation, reduces them to minutes, seconds and hundredths, and shows
// them in the new one. When the fields do not pass the check, the notation and the texts stay as
// they are. The sign needs no conversion, as ReadFields has put it in m_negative.
void CLatLonEdit::SwitchNotation(int notation) {
    if (!ReadFields()) {
        return;
    }
    int min = m_part1;
    int sec = m_part2;
    int hundredths = m_part3;
    if (m_notation == LATLON_DECIMAL_MIN) {
        // Ten-thousandths of a minute become seconds: 2583 gives 15.498, so 15 seconds and 49.8 +
        // 0.51, cut to 50 hundredths. This brings back the 15.50" that StoreInNotation turned into
        // 2583.
        double s = m_part2 * 0.0001 * 60;
        sec = static_cast<int>(s);
        hundredths = static_cast<int>((s - sec) * 100 + 0.51);
    } else if (m_notation == LATLON_DECIMAL_DEG) {
        // Millionths of a degree become minutes first: 504306 gives 30.25836, so 30 minutes, then
        // 15.5016 seconds, so 15 seconds and 50 hundredths.
        double m = m_part1 * LATLON_MIN_PER_MILLIONTH;
        min = static_cast<int>(m);
        double s = (m - min) * 60;
        sec = static_cast<int>(s);
        hundredths = static_cast<int>((s - sec) * 100 + 0.51);
    }
    // Packed by digit position, so that 100 hundredths become a second.
    double packed = m_deg + min * 0.01 + sec * 0.0001 + hundredths * 0.000001;
    char digits[32];
    // Ten characters with six decimals put each unit at a fixed place: 35 degrees 30' 15.50"
    // prints as "035.301550", with degrees at 0, the point at 3, minutes at 4, seconds at 6 and
    // hundredths at 8. A carry shows in the digits: 0 seconds and 100 hundredths add 0.000100,
    // which reads back as 1 second and 0 hundredths.
    std::snprintf(digits, sizeof digits, "%010.6lf", std::fabs(packed));
    auto number = [&](int at, int count) { return LeadingInteger(std::string(digits + at, static_cast<size_t>(count))); };
    m_deg = number(0, 3);
    min = number(4, 2);
    sec = number(6, 2);
    hundredths = number(8, 2);

    // Changed only after the old fields are converted, and before the three calls below, which all
    // go by the new notation.
    m_notation = notation;
    LayOut();
    StoreInNotation(min, sec, hundredths);
    ShowFields();
    Invalidate();
}
