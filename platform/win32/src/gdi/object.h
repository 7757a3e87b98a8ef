// The GDI handle table. Every GDI object (bitmaps now; pens, brushes, fonts,
// regions and device contexts as they come) derives from GdiObject and is
// owned here under its handle; the type tag says what a handle is, so a
// handle of one kind passed where another is expected finds nothing.
#pragma once

#include <windows.h>

#include <memory>

namespace vp::impl {

enum class GdiType { Bitmap, Pen, Brush, Font, Region, DeviceContext };

class GdiObject {
public:
    explicit GdiObject(GdiType type) : m_type(type) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    GdiType Type() const { return m_type; }

    // GetObjectA for this kind: fills out (size bytes) and returns the
    // bytes written; with out null, the bytes needed; 0 when size is short.
    virtual int Describe(int size, void* out) const = 0;

    // Device contexts holding the object; such an object cannot be deleted.
    int m_selections = 0;

private:
    GdiType m_type;
};

// Takes ownership and returns the new handle.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);
// Stock objects live for the whole process; DeleteObject refuses them.
HGDIOBJ AddStockGdiObject(std::unique_ptr<GdiObject> object);
// For objects with a delete call of their own (DeleteDC); DeleteObject
// refuses device contexts.
bool RemoveGdiObject(HGDIOBJ handle);
bool IsStockGdiObject(HGDIOBJ handle);

GdiObject* FindGdiObject(HGDIOBJ handle);
GdiObject* FindGdiObject(HGDIOBJ handle, GdiType type);

template <class Object>
Object* FindGdiObjectAs(HGDIOBJ handle, GdiType type) {
    return static_cast<Object*>(FindGdiObject(handle, type));
}

// Handles of the specific kinds and the generic one are the same value.
template <class Handle>
HGDIOBJ AsGdiObject(Handle handle) {
    return reinterpret_cast<HGDIOBJ>(handle);
}

}  // namespace vp::impl
