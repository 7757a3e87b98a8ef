/*
 * Holds at most one record per view: Store overwrites it, IsLast compares against it and Restore
 * erases it.
 */
#include "Popups.h"

void PopupBook::Store(UINT view, UINT layerId, int flags, POINT point) {
    m_records[view] = PopupRecord{layerId, flags, point};
}

bool PopupBook::IsLast(UINT view, UINT layerId, int flags) const {
    const PopupRecord* record = Find(view);
    // The point is not compared, so a popup that moved still matches.
    return record && record->layerId == layerId && record->flags == flags;
}

void PopupBook::Restore(UINT view) { m_records.erase(view); }

// The pointer stays valid until Restore erases that view's record.
const PopupRecord* PopupBook::Find(UINT view) const {
    auto it = m_records.find(view);
    return it == m_records.end() ? nullptr : &it->second;
}
