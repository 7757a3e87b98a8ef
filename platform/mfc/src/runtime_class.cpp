/*
 * Answers questions about a class's ancestry and finds classes by name. Each CRuntimeClass points
 * to its base, so IsDerivedFrom walks that chain, while AFX_CLASSINIT objects fill the map that
 * FromName searches.
 */
#include "afx/runtime_class.h"

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, CRuntimeClass*>& Registry() {
    // Built on first use, so AFX_CLASSINIT objects in other files can register during static
    // initialization in whatever order they run.
    static auto* g_classes = new std::map<std::string, CRuntimeClass*>;
    return *g_classes;
}

CRuntimeClass g_objectClass = {"CObject", nullptr, nullptr};

}  // namespace

CRuntimeClass* CObject::GetThisClass() { return &g_objectClass; }

bool CObject::IsKindOf(const CRuntimeClass* wanted) const {
    const CRuntimeClass* own = GetRuntimeClass();
    return own ? own->IsDerivedFrom(wanted) : wanted == &g_objectClass;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* at = this; at; at = at->m_pBaseClass) {
        if (at == base) {
            return true;
        }
    }
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    if (!className) {
        return nullptr;
    }
    auto it = Registry().find(className);
    return it == Registry().end() ? nullptr : it->second;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) {
    if (newClass && newClass->m_lpszClassName) {
        Registry()[newClass->m_lpszClassName] = newClass;
    }
}
