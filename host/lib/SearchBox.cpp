// The search field's behaviour; its windows and their procedures are in
// HostWindows.cpp.
#include "SearchBox.h"

#include <algorithm>

namespace {

// Between a row's parts, which the list shows as one text.
constexpr char ROW_SEPARATOR[] = "   ";
// The list's WS_BORDER: a pixel on each side.
constexpr int LIST_BORDER = 1;

}  // namespace

void HostSearchBox::Focus() {
    if (!m_windows.searchField) return;
    SetFocus(m_windows.searchField);
    SendMessageA(m_windows.searchField, EM_SETSEL, 0, -1);
}

void HostSearchBox::RunSearch() {
    std::string text = FieldText();
    m_error.clear();
    // The return value can be ignored: a failed run leaves its reasons in m_error, and the hits
    // that were accepted are still shown.
    m_search.Run(text, &m_error);
    m_hits = m_search.Results();
    HWND list = m_windows.searchResults;
    if (!list) return;
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Rows are added in the order of m_hits, so a row's index is also the index of its hit, which
    // Choose depends on. A list box that sorted its strings would break that.
    for (const SearchHit& hit : m_hits) {
        std::string row = RowText(hit);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    if (m_hits.empty()) {
        CloseList();
        return;
    }
    PlaceList(static_cast<int>(m_hits.size()));
}

bool HostSearchBox::EnterList() {
    if (!ListOpen()) return false;
    // A row already selected stays selected; only a list without a selection starts at the first
    // row.
    if (SelectedRow() < 0) SendMessageA(m_windows.searchResults, LB_SETCURSEL, 0, 0);
    SetFocus(m_windows.searchResults);
    return true;
}

void HostSearchBox::Choose(int row) {
    // Also turns away the -1 that SelectedRow gives when nothing is selected.
    if (row < 0 || static_cast<size_t>(row) >= m_hits.size()) return;
    const SearchHit& hit = m_hits[static_cast<size_t>(row)];
    // The hooks answer in the datum of the active view's map, the view's own.
    m_map.View().SetCentre(tagGEOPOS{hit.lat, hit.lon});
    m_map.RepaintView();
    CloseList();
    if (m_windows.mapView) SetFocus(m_windows.mapView);
}

void HostSearchBox::CloseList() {
    if (ListOpen()) ShowWindow(m_windows.searchResults, SW_HIDE);
}

// IsWindowVisible looks at the parent windows too, so a list inside a hidden parent counts as
// closed.
bool HostSearchBox::ListOpen() const {
    return m_windows.searchResults && IsWindowVisible(m_windows.searchResults);
}

std::string HostSearchBox::FieldText() const {
    if (!m_windows.searchField) return "";
    int length = GetWindowTextLengthA(m_windows.searchField);
    // One byte more than the reported length, for the terminating null. The reported length can
    // exceed what is copied, so the text is cut to the copied count afterwards.
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    int copied = GetWindowTextA(m_windows.searchField, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

std::vector<std::string> HostSearchBox::Rows() const {
    std::vector<std::string> rows;
    HWND list = m_windows.searchResults;
    if (!list) return rows;
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        int length = static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        if (length < 0) continue;
        // LB_GETTEXT writes a terminating null as well; the extra byte holds it and the resize
        // below drops it.
        std::string row(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row.data()));
        row.resize(static_cast<size_t>(length));
        rows.push_back(row);
    }
    return rows;
}

int HostSearchBox::SelectedRow() const {
    if (!m_windows.searchResults) return -1;
    LRESULT selected = SendMessageA(m_windows.searchResults, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

// The target's name is looked up by id at the time of the call. A hit whose id matches no
// registered target gets a row that ends with its label.
std::string HostSearchBox::RowText(const SearchHit& hit) const {
    std::string row = hit.text + ROW_SEPARATOR + hit.label;
    for (const SearchTarget& target : m_search.Targets())
        if (target.id == hit.targetId) row += ROW_SEPARATOR + target.name;
    return row;
}

void HostSearchBox::PlaceList(int rows) {
    HWND list = m_windows.searchResults;
    RECT field{};
    if (!list || !m_windows.main || !GetWindowRect(m_windows.searchField, &field)) return;
    // Right-aligned with the field, just below the menu bar.
    POINT corner{field.right - HOST_SEARCH_LIST_WIDTH, field.bottom};
    // GetWindowRect gives screen coordinates, while the list is placed in the main window's client
    // coordinates.
    ScreenToClient(m_windows.main, &corner);
    // In a narrow window the list would start left of the client area: a field ending at x = 300
    // gives 300 - 360 = -60, which becomes 0.
    if (corner.x < 0) corner.x = 0;
    int rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    int shown = std::min(rows, HOST_SEARCH_LIST_ROWS);
    // With 20 results and rows 16 pixels high, 12 rows show and the height is 12 * 16 + 2 = 194.
    // The lower limit of 1 keeps the height positive if the row height query fails.
    int height = shown * std::max(rowHeight, 1) + 2 * LIST_BORDER;
    // Placing, raising above sibling windows and showing happen in one call; from here on ListOpen
    // can report the list as open.
    SetWindowPos(list, HWND_TOP, corner.x, corner.y, HOST_SEARCH_LIST_WIDTH, height, SWP_SHOWWINDOW);
}
