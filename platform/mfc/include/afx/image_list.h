// CImageList: wrapper of the platform's image lists.
#pragma once

#include "gdi.h"

#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    virtual ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Adds the bitmap's images; pixels of the mask colour become transparent.
    int Add(CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, 0); }
    BOOL DeleteImageList();
    operator HIMAGELIST() const { return m_hImageList; }
};
