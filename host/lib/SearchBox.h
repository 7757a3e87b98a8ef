// The search field on the menu bar and the list its results drop into:
// Return runs the host's search over every registered target for the
// field's text, and choosing a result centres the map view on it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "HostWindows.h"
#include "MapSession.h"
#include "Search.h"

constexpr int HOST_SEARCH_FIELD_WIDTH = 220;
constexpr int HOST_SEARCH_LIST_WIDTH = 360;
// Rows the list shows before it scrolls.
constexpr int HOST_SEARCH_LIST_ROWS = 12;

// The cue before the field (FrameLabels.cpp, code page 932).
extern const char HOST_SEARCH_CUE[];  // "検索 (Ctrl+F)"

class HostSearchBox {
public:
    // The field and the list are the windows'; the search is the registry's.
    HostSearchBox(HostWindows& windows, SearchRegistry& search, MapSession& map)
        : m_windows(windows), m_search(search), m_map(map) {}

    // Ctrl+F: the keys go to the field, its text selected to be typed over.
    void Focus();
    // Return in the field: the search for its text; the results drop down
    // below it, or the list closes when there are none.
    void RunSearch();
    // Down in the field: the keys go to the open list, its first row
    // selected. False when no list is open.
    bool EnterList();
    // A result chosen by its row: the map view centres on it, the list
    // closes and the keys go back to the map.
    void Choose(int row);
    void CloseList();

    bool ListOpen() const;
    std::string FieldText() const;  // code page 932
    // The rows as the list shows them, and the one selected (-1 for none).
    std::vector<std::string> Rows() const;
    int SelectedRow() const;
    // Why the last search threw a hook's answer away; "" when it did not.
    const std::string& Error() const { return m_error; }
    // One row: the matched text, the kind label and the target's name.
    std::string RowText(const SearchHit& hit) const;

private:
    void PlaceList(int rows);

    HostWindows& m_windows;
    SearchRegistry& m_search;
    MapSession& m_map;
    // The results the list shows, in its order; a later search by the
    // script verb does not change what a row stands for.
    std::vector<SearchHit> m_hits;
    std::string m_error;
};
