/*
 * Frees a GDI object and loads bitmaps from the resource module; a load first deletes whatever
 * handle the object already held.
 */
#include "afx/gdi.h"

#include "afx/app.h"

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) {
        return FALSE;
    }
    BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    DeleteObject();
    m_hObject = reinterpret_cast<HGDIOBJ>(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)));
    return m_hObject != nullptr;
}
