// Hover popup bookkeeping: which layer's popup a view showed last, so a
// plug-in can tell whether the popup on screen is still its own.
#pragma once

#include <PluginIf.h>

#include <map>

struct PopupRecord {
    UINT layerId = 0;
    int flags = 0;
    POINT point{};
};

class PopupBook {
public:
    void Store(UINT view, UINT layerId, int flags, POINT point);
    bool IsLast(UINT view, UINT layerId, int flags) const;
    // Clears the record; repainting the area under the popup comes with the
    // map painting.
    void Restore(UINT view);
    const PopupRecord* Find(UINT view) const;

private:
    std::map<UINT, PopupRecord> m_records;
};
