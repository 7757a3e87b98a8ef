// GDI object wrappers.
#pragma once

#include <windows.h>

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    BOOL DeleteObject();
    // Gives the object up without deleting it.
    HGDIOBJ Detach() {
        HGDIOBJ object = m_hObject;
        m_hObject = nullptr;
        return object;
    }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class CBitmap : public CGdiObject {
public:
    // Loads a bitmap resource of the resource module.
    BOOL LoadBitmap(UINT id);
    operator HBITMAP() const { return reinterpret_cast<HBITMAP>(m_hObject); }
};
