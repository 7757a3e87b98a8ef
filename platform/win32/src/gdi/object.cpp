/*
 * Keeps GDI objects in one process-wide table that owns them and resolves their handles for
 * lookup, description and deletion. Both ways of adding go through one helper, which records
 * whether the entry is stock, and both ways of removing check that mark first. Lookups hand out
 * plain pointers while ownership stays with the entry.
 */
#include "gdi/object.h"

#include "system/handle_table.h"

namespace vp::impl {
namespace {

struct GdiEntry {
    std::unique_ptr<GdiObject> m_object;
    bool m_stock = false;
};

HandleTable<GdiEntry>& Objects() {
    static HandleTable<GdiEntry>* g_objects = new HandleTable<GdiEntry>;
    return *g_objects;
}

// A null object gives a null handle and leaves the table untouched.
HGDIOBJ Add(std::unique_ptr<GdiObject> object, bool stock) {
    if (!object) {
        return nullptr;
    }
    auto entry = std::make_unique<GdiEntry>();
    entry->m_object = std::move(object);
    entry->m_stock = stock;
    return ToHandle<HGDIOBJ>(Objects().Add(std::move(entry)));
}

}  // namespace

HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object) { return Add(std::move(object), false); }

HGDIOBJ AddStockGdiObject(std::unique_ptr<GdiObject> object) { return Add(std::move(object), true); }

// Unlike DeleteObject, this does not look at m_selections or the type, so the caller must settle
// those first.
bool RemoveGdiObject(HGDIOBJ handle) {
    const GdiEntry* entry = Objects().Find(HandleValue(handle));
    if (!entry || entry->m_stock) {
        return false;
    }
    return Objects().Remove(HandleValue(handle));
}

bool IsStockGdiObject(HGDIOBJ handle) {
    const GdiEntry* entry = Objects().Find(HandleValue(handle));
    return entry && entry->m_stock;
}

GdiObject* FindGdiObject(HGDIOBJ handle) {
    const GdiEntry* entry = Objects().Find(HandleValue(handle));
    return entry ? entry->m_object.get() : nullptr;
}

// The type check is what makes the unchecked downcast in FindGdiObjectAs valid.
GdiObject* FindGdiObject(HGDIOBJ handle, GdiType type) {
    GdiObject* object = FindGdiObject(handle);
    return object && object->Type() == type ? object : nullptr;
}

}  // namespace vp::impl

using namespace vp::impl;

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID out) {
    const GdiObject* found = FindGdiObject(object);
    if (!found || size < 0) {
        return 0;
    }
    return found->Describe(size, out);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    const GdiEntry* entry = Objects().Find(HandleValue(object));
    if (!entry || entry->m_stock || entry->m_object->m_selections > 0 ||
        entry->m_object->Type() == GdiType::DeviceContext) {
        return FALSE;
    }
    Objects().Remove(HandleValue(object));
    return TRUE;
}
