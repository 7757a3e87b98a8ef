/*
 * Owns one common-controls image list: Create replaces an earlier list, and DeleteImageList clears
 * the handle so that a second call returns FALSE. Without a bitmap, Add returns -1.
 */
#include "afx/image_list.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    if (!bitmap) {
        return -1;
    }
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(*bitmap), mask);
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) {
        return FALSE;
    }
    BOOL destroyed = ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return destroyed;
}
