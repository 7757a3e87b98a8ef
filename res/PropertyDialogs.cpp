// The property sheet's eight page templates, 242 x 161 dialog units each.
// Controls are listed in tab order; positions in dialog units (x, y,
// width, height).
#include "res/Resources.h"

#include <windows.h>

#include <iterator>

namespace {

// Builds the pages of a property sheet as constant tables of controls, each wrapped by
// PageTemplate, which adds the style, size and font that the pages share. Rectangle and ellipse
// get their tables from one macro, and the other pages have tables of their own. The same control
// id can return on several pages, sometimes with another meaning, so a control has to be looked up
// in its own page's window. Positions in the tables count from the page's top left corner, and the
// order of the entries is also the order of the Tab key.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_SETFONT | DS_CONTROL;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// There is no ES_NUMBER here, so a minus sign or a decimal point can be typed, and what is read
// back is text that still has to be parsed.
constexpr DWORD kNumber = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP;
// SS_LEFT is zero, so the only style bit set is the tab stop. The entry's place in the table gives
// the field its place in the tab order.
constexpr DWORD kPlaceholder = SS_LEFT | WS_TABSTOP;  // a coordinate control takes it over
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Unlike kDropList, this one has an edit field, so the user can type a value that is not in the
// list, and the list may then have no selected entry.
constexpr DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// An owner-drawn button paints nothing by itself; the page gets WM_DRAWITEM and must draw the
// whole face, focus mark included.
constexpr DWORD kSwatch = BS_OWNERDRAW | WS_TABSTOP;
// Full-width items start at 7 and are 228 wide, so they end at 235 and leave the same margin of 7
// on the right.
constexpr short kPageWidth = 242;
constexpr short kPageHeight = 161;
constexpr const char* kPageFont = "ＭＳ Ｐゴシック";
// Dialog units are scaled by the font, so another face or point size changes the size in pixels of
// the page and of everything on it.
constexpr WORD kPagePoints = 10;

// The rectangle and ellipse pages differ only in their size labels.
#define BOX_PAGE_ITEMS(SIZE_H_LABEL, SIZE_V_LABEL)                                                              \
    {"STATIC", "名前(&N)", -1, SS_LEFT, 0, 7, 7, 30, 8},                                                           \
        {"EDIT", nullptr, IDC_PROP_NAME, kEdit, 0, 40, 5, 195, 12},                                              \
        {"BUTTON", "緯度経度を指定", IDC_PROP_MODE_CORNERS, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 7, 21,     \
         110, 10},                                                                                                \
        {"BUTTON", nullptr, IDC_PROP_GROUP_CORNERS, BS_GROUPBOX, 0, 7, 32, 228, 58},                             \
        {"STATIC", "左上座標", IDC_PROP_LABEL_TOPLEFT, SS_LEFT, 0, 14, 41, 60, 8},                                   \
        {"STATIC", "緯度", IDC_PROP_LABEL_LAT_FIRST + 0, SS_LEFT, 0, 14, 52, 16, 8},                               \
        {"STATIC", nullptr, IDC_PROP_POS_FIRST + 0, kPlaceholder, 0, 32, 50, 86, 12},                             \
        {"STATIC", "経度", IDC_PROP_LABEL_LAT_FIRST + 1, SS_LEFT, 0, 122, 52, 16, 8},                              \
        {"STATIC", nullptr, IDC_PROP_POS_FIRST + 1, kPlaceholder, 0, 140, 50, 86, 12},                            \
        {"STATIC", "右下座標", IDC_PROP_LABEL_BOTTOMRIGHT, SS_LEFT, 0, 14, 64, 60, 8},                               \
        {"STATIC", "緯度", IDC_PROP_LABEL_LAT_FIRST + 2, SS_LEFT, 0, 14, 75, 16, 8},                               \
        {"STATIC", nullptr, IDC_PROP_POS_FIRST + 2, kPlaceholder, 0, 32, 73, 86, 12},                             \
        {"STATIC", "経度", IDC_PROP_LABEL_LAT_FIRST + 3, SS_LEFT, 0, 122, 75, 16, 8},                              \
        {"STATIC", nullptr, IDC_PROP_POS_FIRST + 3, kPlaceholder, 0, 140, 73, 86, 12},                            \
        {"BUTTON", "中心とサイズを指定", IDC_PROP_MODE_CENTRE, BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 7, 93, 110, 10},    \
        {"BUTTON", nullptr, IDC_PROP_GROUP_CENTRE, BS_GROUPBOX, 0, 7, 104, 228, 54},                             \
        {"STATIC", "中心座標", IDC_PROP_LABEL_CENTRE, SS_LEFT, 0, 14, 113, 60, 8},                                   \
        {"STATIC", "緯度", IDC_PROP_LABEL_LAT_FIRST + 4, SS_LEFT, 0, 14, 124, 16, 8},                              \
        {"STATIC", nullptr, IDC_PROP_POS_FIRST + 4, kPlaceholder, 0, 32, 122, 86, 12},                            \
        {"STATIC", "経度", IDC_PROP_LABEL_LAT_FIRST + 5, SS_LEFT, 0, 122, 124, 16, 8},                             \
        {"STATIC", nullptr, IDC_PROP_POS_FIRST + 5, kPlaceholder, 0, 140, 122, 86, 12},                           \
        {"STATIC", SIZE_H_LABEL, IDC_PROP_LABEL_SIZE_H, SS_LEFT, 0, 14, 141, 46, 8},                              \
        {"EDIT", nullptr, IDC_PROP_SIZE_H, kNumber, 0, 62, 139, 54, 12},                                          \
        {"STATIC", SIZE_V_LABEL, IDC_PROP_LABEL_SIZE_V, SS_LEFT, 0, 122, 141, 46, 8},                             \
    {                                                                                                             \
        "EDIT", nullptr, IDC_PROP_SIZE_V, kNumber, 0, 170, 139, 56, 12                                            \
    }

// Coordinate fields come in pairs from IDC_PROP_POS_FIRST: an even offset is a latitude, the odd
// one after it the longitude. Offsets 0 and 1 are the top left corner, 2 and 3 the bottom right, 4
// and 5 the centre, and each label has the same offset from IDC_PROP_LABEL_LAT_FIRST. The two mode
// buttons exclude each other because WS_GROUP stands on the first and on nothing after it; a
// WS_GROUP set on an item between them would split the pair.
const vp::DialogItemTemplate kRectItems[] = {BOX_PAGE_ITEMS("横サイズ(m)", "縦サイズ(m)")};
// Ids and positions are the same as on the rectangle page, so code written for one fits the other.
// The labels ask for diameters, not radii.
const vp::DialogItemTemplate kEllipseItems[] = {BOX_PAGE_ITEMS("横直径(m)", "縦直径(m)")};
#undef BOX_PAGE_ITEMS

// The ids of the box pages return here with other meanings: offsets 0 and 1 are the point's
// coordinates, 2 and 3 those of the text area, and the corner labels are reused as headings.
// Offsets 4 and 5, the size fields and the mode buttons do not exist on this page. ES_WANTRETURN
// makes Enter start a new line in the text; without it Enter would press the sheet's default
// button.
const vp::DialogItemTemplate kTextItems[] = {
    {"STATIC", "内容(&N)", -1, SS_LEFT, 0, 7, 7, 30, 8},
    {"EDIT", nullptr, IDC_PROP_NAME, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     0, 7, 17, 228, 50},
    {"BUTTON", "枠を表示する(&B)", IDC_PROP_SHOW_FRAME, kCheck, 0, 7, 72, 100, 10},
    {"BUTTON", "引き出し線を表示する(&L)", IDC_PROP_SHOW_LEADER, kCheck, 0, 112, 72, 123, 10},
    {"STATIC", "ポイント座標", IDC_PROP_LABEL_TOPLEFT, SS_LEFT, 0, 7, 88, 90, 8},
    {"STATIC", "緯度", -1, SS_LEFT, 0, 14, 99, 16, 8},
    {"STATIC", nullptr, IDC_PROP_POS_FIRST + 0, kPlaceholder, 0, 32, 97, 86, 12},
    {"STATIC", "経度", -1, SS_LEFT, 0, 122, 99, 16, 8},
    {"STATIC", nullptr, IDC_PROP_POS_FIRST + 1, kPlaceholder, 0, 140, 97, 86, 12},
    {"STATIC", "テキストエリアの座標", IDC_PROP_LABEL_BOTTOMRIGHT, SS_LEFT, 0, 7, 116, 90, 8},
    {"STATIC", "緯度", -1, SS_LEFT, 0, 14, 127, 16, 8},
    {"STATIC", nullptr, IDC_PROP_POS_FIRST + 2, kPlaceholder, 0, 32, 125, 86, 12},
    {"STATIC", "経度", -1, SS_LEFT, 0, 122, 127, 16, 8},
    {"STATIC", nullptr, IDC_PROP_POS_FIRST + 3, kPlaceholder, 0, 140, 125, 86, 12},
};

// The labels and group boxes share id -1, so only the eight number fields can be reached by id.
// Tab visits the margins as listed: top, bottom, left, right. The labels name no unit, unlike the
// sizes in metres on the box pages.
const vp::DialogItemTemplate kTextSizeItems[] = {
    {"BUTTON", "テキストエリアのサイズ", -1, BS_GROUPBOX, 0, 7, 5, 228, 34},
    {"STATIC", "幅", -1, SS_LEFT, 0, 14, 20, 20, 8},
    {"EDIT", nullptr, IDC_PROP_WIDTH, kNumber, 0, 36, 18, 50, 12},
    {"STATIC", "高さ", -1, SS_LEFT, 0, 100, 20, 20, 8},
    {"EDIT", nullptr, IDC_PROP_HEIGHT, kNumber, 0, 122, 18, 50, 12},
    {"BUTTON", "テキストエリアの余白", -1, BS_GROUPBOX, 0, 7, 44, 228, 50},
    {"STATIC", "上", -1, SS_LEFT, 0, 14, 58, 12, 8},
    {"EDIT", nullptr, IDC_PROP_MARGIN_TOP, kNumber, 0, 28, 56, 40, 12},
    {"STATIC", "下", -1, SS_LEFT, 0, 80, 58, 12, 8},
    {"EDIT", nullptr, IDC_PROP_MARGIN_BOTTOM, kNumber, 0, 94, 56, 40, 12},
    {"STATIC", "左", -1, SS_LEFT, 0, 14, 76, 12, 8},
    {"EDIT", nullptr, IDC_PROP_MARGIN_LEFT, kNumber, 0, 28, 74, 40, 12},
    {"STATIC", "右", -1, SS_LEFT, 0, 80, 76, 12, 8},
    {"EDIT", nullptr, IDC_PROP_MARGIN_RIGHT, kNumber, 0, 94, 74, 40, 12},
    {"BUTTON", "テキストの文字間・行間", -1, BS_GROUPBOX, 0, 7, 99, 228, 34},
    {"STATIC", "文字間", -1, SS_LEFT, 0, 14, 114, 28, 8},
    {"EDIT", nullptr, IDC_PROP_CHAR_SPACING, kNumber, 0, 44, 112, 40, 12},
    {"STATIC", "行間", -1, SS_LEFT, 0, 100, 114, 20, 8},
    {"EDIT", nullptr, IDC_PROP_LINE_SPACING, kNumber, 0, 122, 112, 40, 12},
};

// CBS_SORT keeps the face names in alphabetical order, so an entry's index does not follow the
// order of adding and a face should be found by its name. The size list is left unsorted, since
// sorting as text would put 10 before 8.
const vp::DialogItemTemplate kFontItems[] = {
    {"STATIC", "フォント", -1, SS_LEFT, 0, 7, 7, 40, 8},
    {"COMBOBOX", nullptr, IDC_PROP_FACE, kDropDown | CBS_SORT, 0, 7, 17, 150, 120},
    {"STATIC", "サイズ", -1, SS_LEFT, 0, 165, 7, 30, 8},
    {"COMBOBOX", nullptr, IDC_PROP_FONT_SIZE, kDropDown, 0, 165, 17, 70, 120},
    {"BUTTON", "太字", IDC_PROP_BOLD, kCheck, 0, 7, 36, 50, 10},
    {"BUTTON", "イタリック", IDC_PROP_ITALIC, kCheck, 0, 62, 36, 60, 10},
    {"BUTTON", "下線", IDC_PROP_UNDERLINE, kCheck, 0, 127, 36, 50, 10},
    {"BUTTON", "縁取り", IDC_PROP_OUTLINE, kCheck, 0, 182, 36, 53, 10},
    {"STATIC", "文字色", -1, SS_LEFT, 0, 7, 54, 30, 8},
    {"BUTTON", nullptr, IDC_PROP_TEXT_COLOUR, kSwatch, 0, 40, 52, 20, 12},
    {"STATIC", "縁取色", -1, SS_LEFT, 0, 80, 54, 30, 8},
    {"BUTTON", nullptr, IDC_PROP_OUTLINE_COLOUR, kSwatch, 0, 113, 52, 20, 12},
    // Marks where the preview is drawn; the page hides it.
    {"STATIC", nullptr, IDC_PROP_PREVIEW, SS_LEFT, 0, 7, 72, 228, 82},
};

// The field has the same id as the text page's, but it is a single-line edit, so Enter adds no
// line break to the text.
const vp::DialogItemTemplate kTextLineItems[] = {
    {"STATIC", "内容(&N)", -1, SS_LEFT, 0, 7, 7, 30, 8},
    {"EDIT", nullptr, IDC_PROP_NAME, kEdit, 0, 7, 17, 228, 12},
};

// The &N in the label makes Alt+N move the focus to the next control that can take it. A label
// must therefore stay directly before its edit field in the table.
const vp::DialogItemTemplate kNameItems[] = {
    {"STATIC", "名前(&N)", -1, SS_LEFT, 0, 7, 7, 30, 8},
    {"EDIT", nullptr, IDC_PROP_NAME, kEdit, 0, 7, 17, 228, 12},
};

// The colour, width, style and pattern controls have the same ids as those on the tool palette.
// The line style list is owner-drawn without CBS_HASSTRINGS, so it keeps only a data value for
// each entry; the pattern list has that style and keeps its strings as well.
const vp::DialogItemTemplate kAttrItems[] = {
    {"BUTTON", "線", -1, BS_GROUPBOX, 0, 7, 5, 228, 40},
    {"STATIC", "色", -1, SS_LEFT, 0, 14, 22, 12, 8},
    {"BUTTON", nullptr, IDC_LINE_COLOUR, kSwatch, 0, 28, 20, 20, 12},
    {"STATIC", "線幅", -1, SS_LEFT, 0, 58, 22, 20, 8},
    {"COMBOBOX", nullptr, IDC_LINE_WIDTH, kDropList, 0, 80, 20, 36, 120},
    {"STATIC", "線種", -1, SS_LEFT, 0, 124, 22, 20, 8},
    {"COMBOBOX", nullptr, IDC_LINE_STYLE, kDropList | CBS_OWNERDRAWFIXED, 0, 146, 20, 82, 120},
    {"BUTTON", "塗り", -1, BS_GROUPBOX, 0, 7, 52, 228, 40},
    {"STATIC", "色", -1, SS_LEFT, 0, 14, 69, 12, 8},
    {"BUTTON", nullptr, IDC_FILL_COLOUR, kSwatch, 0, 28, 67, 20, 12},
    {"STATIC", "パターン", -1, SS_LEFT, 0, 58, 69, 36, 8},
    {"COMBOBOX", nullptr, IDC_FILL_PATTERN, kDropList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 96, 67, 100, 200},
};

// Taking the table by reference to an array lets the compiler deduce N, so the count cannot drift
// from the table; a bare pointer would not compile. Only the address of the table is kept, so the
// table must outlive the template, as the constants above do.
template <size_t N>
constexpr vp::DialogTemplate PageTemplate(const char* title, const vp::DialogItemTemplate (&items)[N]) {
    // The values are matched to the members by position alone. The page's own position stays zero
    // because the property sheet places its pages itself.
    return vp::DialogTemplate{kPage, 0,     0,         0,           kPageWidth, kPageHeight,
                              title, kPageFont, kPagePoints, items,      static_cast<int>(N)};
}

}  // namespace

// A property sheet shows a page's caption as its tab label. Five of the eight pages have the same
// caption, so the caption does not tell which page it is.
const vp::DialogTemplate g_propertyRectTemplate = PageTemplate("全般", kRectItems);
const vp::DialogTemplate g_propertyEllipseTemplate = PageTemplate("全般", kEllipseItems);
const vp::DialogTemplate g_propertyTextTemplate = PageTemplate("全般", kTextItems);
const vp::DialogTemplate g_propertyTextSizeTemplate = PageTemplate("レイアウト", kTextSizeItems);
const vp::DialogTemplate g_propertyFontTemplate = PageTemplate("フォント", kFontItems);
const vp::DialogTemplate g_propertyTextLineTemplate = PageTemplate("全般", kTextLineItems);
const vp::DialogTemplate g_propertyAttrTemplate = PageTemplate("属性", kAttrItems);
const vp::DialogTemplate g_propertyNameTemplate = PageTemplate("全般", kNameItems);
