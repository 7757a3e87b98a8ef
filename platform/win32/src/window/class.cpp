/*
 * Keeps the table of window classes and answers the register, unregister and query calls on it. A
 * class is identified by its instance together with a name or atom. FindWindowClass looks first
 * among the caller's own classes and then among those with a null instance, and its first call
 * also registers the system's control classes. Registering and unregistering work on the exact
 * instance, without that fallback.
 */
#include "window/class.h"

#include <memory>
#include <vector>

#include "controls/system_classes.h"
#include "text/encoding.h"

namespace vp::impl {
namespace {

// Window extra bytes are allocated per window; a class asking for more is refused.
constexpr int kMaxWindowExtra = 4096;

struct ClassRegistry {
    // Held by pointer so that a WindowClass keeps its address when the vector grows; the find
    // functions hand out raw pointers to them.
    std::vector<std::unique_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;  // where Windows starts string atoms
};

ClassRegistry& Registry() {
    static ClassRegistry* g_registry = new ClassRegistry;
    return *g_registry;
}

bool NameMatches(const WindowClass& cls, LPCSTR className) {
    // A className may carry an atom in its low 16 bits instead of pointing to a string, so this
    // test must come before any read through it.
    if (IS_INTRESOURCE(className)) {
        return cls.m_atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(className));
    }
    return EqualsIgnoreCase(cls.m_name, className);
}

WindowClass* FindExact(HINSTANCE instance, LPCSTR className) {
    for (auto& cls : Registry().m_classes) {
        if (cls->m_instance == instance && NameMatches(*cls, className)) {
            return cls.get();
        }
    }
    return nullptr;
}

}  // namespace

WindowClass* FindWindowClass(HINSTANCE instance, LPCSTR className) {
    // The system's control classes exist from the platform's start: they are
    // registered on the first look for any class.
    static bool g_systemClassesRegistered = false;
    if (!g_systemClassesRegistered) {
        // Set before registering, so a class lookup made during the registration does not start it
        // again.
        g_systemClassesRegistered = true;
        RegisterSystemControlClasses();
    }
    if (!className) {
        return nullptr;
    }
    if (WindowClass* own = FindExact(instance, className)) {
        return own;
    }
    // With a null instance the search above has already covered these classes.
    return instance ? FindExact(nullptr, className) : nullptr;
}

}  // namespace vp::impl

using namespace vp::impl;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    // An atom is not accepted as the name of a new class; a non-empty string is required.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
        !*wc->lpszClassName || wc->cbWndExtra < 0 || wc->cbWndExtra > kMaxWindowExtra) {
        return 0;
    }
    // Only the same instance counts as a duplicate, so a program can register its own class under
    // a system class's name, and FindWindowClass will then prefer it.
    if (FindExact(wc->hInstance, wc->lpszClassName)) {
        return 0;
    }
    auto cls = std::make_unique<WindowClass>();
    cls->m_atom = Registry().m_nextAtom++;
    cls->m_name = wc->lpszClassName;
    cls->m_instance = wc->hInstance;
    cls->m_style = wc->style;
    cls->m_proc = wc->lpfnWndProc;
    cls->m_windowExtra = wc->cbWndExtra;
    cls->m_icon = wc->hIcon;
    cls->m_cursor = wc->hCursor;
    cls->m_background = wc->hbrBackground;
    // Read before the move below, which leaves cls empty.
    ATOM atom = cls->m_atom;
    Registry().m_classes.push_back(std::move(cls));
    return atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    auto& classes = Registry().m_classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if ((*it)->m_instance == instance && NameMatches(**it, className)) {
            // Refused while windows of the class exist; erasing destroys the WindowClass and
            // leaves pointers to it dangling.
            if ((*it)->m_liveWindows > 0) {
                return FALSE;
            }
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* out) {
    const WindowClass* cls = FindWindowClass(instance, className);
    if (!cls || !out) {
        return FALSE;
    }
    *out = WNDCLASSA{};
    out->style = cls->m_style;
    out->lpfnWndProc = cls->m_proc;
    out->cbWndExtra = cls->m_windowExtra;
    out->hInstance = cls->m_instance;
    out->hIcon = cls->m_icon;
    out->hCursor = cls->m_cursor;
    out->hbrBackground = cls->m_background;
    // Points into the registered class's own name, so it is valid only until that class is
    // unregistered.
    out->lpszClassName = cls->m_name.c_str();
    return TRUE;
}
