// The combo box's items: adding in order or sorted, inserting, deleting
// with the selection kept on its item, reading their text and data, and
// finding a string.
#include <algorithm>
#include <cstring>

#include "controls/combo_box.h"
#include "text/encoding.h"

namespace vp::impl {
namespace {

// Bytes outside A-Z pass through unchanged, so 0x41 becomes 0x61 while 0x5B stays as it is.
int FoldAscii(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Compares the first `length` bytes (or all) of a with b, byte by byte and
// case-insensitive in ASCII, as the list's sorting and searching compare.
// A double-byte character's trail byte is compared as it is.
int CompareText(const std::string& a, const std::string& b) {
    size_t length = std::min(a.size(), b.size());
    // True while byte i is the second half of a double-byte character. Such a byte can lie in the
    // range of A-Z, and folding it would make two different characters compare equal.
    bool trail = false;
    for (size_t i = 0; i < length; ++i) {
        int ca = static_cast<unsigned char>(a[i]);
        int cb = static_cast<unsigned char>(b[i]);
        if (!trail) {
            ca = FoldAscii(ca);
            cb = FoldAscii(cb);
        }
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        // Reached only when both bytes are equal, so one flag serves both strings. The !trail test
        // keeps a trail byte that looks like a lead byte from starting another pair.
        trail = !trail && IsCp932LeadByte(static_cast<unsigned char>(ca));
    }
    // When the shared part matches, the shorter text sorts first: "ab" comes before "abc".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

// The index is narrowed to int first, so a WPARAM of -1 becomes negative and is refused.
bool ComboValidItem(const ComboBox& combo, WPARAM index) {
    int item = static_cast<int>(index);
    return item >= 0 && item < ComboCount(combo);
}

ComboItem MakeComboItem(const ComboBox& combo, LPARAM lparam) {
    ComboItem item;
    if (ComboHasStrings(combo)) {
        item.m_text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
    } else {
        // Without strings the value given is the item's data.
        item.m_data = static_cast<ULONG_PTR>(lparam);
    }
    return item;
}

// The position must lie in 0..count; it is not checked here. The item count as the new end is
// allowed and appends.
LRESULT InsertComboItem(ComboBox& combo, int position, ComboItem item) {
    combo.m_items.insert(combo.m_items.begin() + position, std::move(item));
    // Keeps the selection on its item: with item 2 selected, inserting at 2 moves it to 3,
    // inserting at 3 leaves it. A selection of -1 is below any valid position and stays.
    if (combo.m_selection >= position) {
        ++combo.m_selection;
    }
    if (combo.m_list && combo.m_hot >= position) {
        ++combo.m_hot;
    }
    RedrawComboBox(combo);
    return position;
}

LRESULT AddComboString(ComboBox& combo, LPARAM lparam) {
    ComboItem item = MakeComboItem(combo, lparam);
    int position = ComboCount(combo);
    if ((combo.m_style & CBS_SORT) && ComboHasStrings(combo)) {
        // The binary search relies on the items already being in CompareText order. It returns the
        // place after equal texts, so duplicates keep the order they were added in: adding "B" to
        // "a", "b", "c" gives position 2.
        auto after = std::upper_bound(combo.m_items.begin(), combo.m_items.end(), item,
                                      [](const ComboItem& a, const ComboItem& b) {
                                          return CompareText(a.m_text, b.m_text) < 0;
                                      });
        position = static_cast<int>(after - combo.m_items.begin());
    }
    return InsertComboItem(combo, position, std::move(item));
}

LRESULT DeleteComboItem(ComboBox& combo, WPARAM index) {
    if (!ComboValidItem(combo, index)) {
        return CB_ERR;
    }
    int item = static_cast<int>(index);
    combo.m_items.erase(combo.m_items.begin() + item);
    // Deleting item 1 turns a selection of 3 into 2; deleting the selected item leaves none.
    if (combo.m_selection == item) {
        combo.m_selection = -1;
    } else if (combo.m_selection > item) {
        --combo.m_selection;
    }
    if (combo.m_list) {
        combo.m_hot = combo.m_hot == item ? -1 : combo.m_hot > item ? combo.m_hot - 1 : combo.m_hot;
        // Fewer items can leave the top row past the last valid one. Passing -1 only clamps it and
        // brings no item into view.
        ComboScrollIntoView(combo, -1);
    }
    RedrawComboBox(combo);
    return ComboCount(combo);
}

// The buffer's size is not passed, so the caller must provide the text length plus one byte or,
// for a combo box without strings, room for one ULONG_PTR. The length returned leaves out the
// terminator.
LRESULT CopyComboItemText(const ComboBox& combo, WPARAM index, LPARAM buffer) {
    if (!ComboValidItem(combo, index) || !buffer) {
        return CB_ERR;
    }
    const ComboItem& item = combo.m_items[index];
    if (!ComboHasStrings(combo)) {
        std::memcpy(reinterpret_cast<void*>(buffer), &item.m_data, sizeof item.m_data);
        return sizeof item.m_data;
    }
    std::memcpy(reinterpret_cast<char*>(buffer), item.m_text.c_str(), item.m_text.size() + 1);
    return static_cast<LRESULT>(item.m_text.size());
}

// The item at `start` is examined last. With three items and a start of 1 the order is 2, 0, 1; a
// start of -1 or beyond the end begins at item 0.
LRESULT FindComboString(const ComboBox& combo, WPARAM start, LPARAM lparam, bool whole) {
    if (!ComboHasStrings(combo) || !lparam) {
        return CB_ERR;
    }
    std::string wanted = reinterpret_cast<LPCSTR>(lparam);
    int count = ComboCount(combo);
    // The search starts after `start` and wraps round.
    int first = static_cast<int>(start) < 0 || static_cast<int>(start) >= count ? 0 : static_cast<int>(start) + 1;
    for (int i = 0; i < count; ++i) {
        int item = (first + i) % count;
        const std::string& text = combo.m_items[static_cast<size_t>(item)].m_text;
        // For a prefix search the item is cut to the wanted length first. An item shorter than
        // that stays short and cannot match.
        if (CompareText(whole ? text : text.substr(0, wanted.size()), wanted) == 0) {
            return item;
        }
    }
    return CB_ERR;
}

LRESULT FindComboStringExact(const ComboBox& combo, WPARAM start, LPARAM lparam) {
    return FindComboString(combo, start, lparam, true);
}

// An empty result can mean no selection, a combo box without strings, or a selected item whose
// text is empty.
std::string ComboSelectedText(const ComboBox& combo) {
    if (combo.m_selection < 0 || !ComboHasStrings(combo)) {
        return "";
    }
    return combo.m_items[static_cast<size_t>(combo.m_selection)].m_text;
}

}  // namespace vp::impl
