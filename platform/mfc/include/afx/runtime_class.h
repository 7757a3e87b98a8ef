// CObject and CRuntimeClass: classes that can be made by their name.
//
// A class declares DECLARE_DYNCREATE(CName) in its body and
// IMPLEMENT_DYNCREATE(CName, CBase) in one source file; the class is then
// registered under "CName" before main, and CRuntimeClass::FromName finds
// it and CreateObject makes a new one with its default constructor.
#pragma once

struct CRuntimeClass;

class CObject {
public:
    virtual ~CObject() = default;
    // The root of every chain of runtime classes.
    static CRuntimeClass* GetThisClass();
    // Null for a class that did not declare itself.
    virtual CRuntimeClass* GetRuntimeClass() const { return nullptr; }
    // Whether this object's class is `wanted` or derives from it.
    bool IsKindOf(const CRuntimeClass* wanted) const;
};

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();  // null: not creatable
    CRuntimeClass* m_pBaseClass;      // null at the root of what is registered

    // A new object of the class (the caller owns it), or null.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The registered class of that name, or null.
    static CRuntimeClass* FromName(const char* className);
};

// Registers a class at static initialisation.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

// A class that tells its runtime class (its base's chain) but is not made by name.
#define DECLARE_DYNAMIC(theClass)                     \
public:                                               \
    static CRuntimeClass class##theClass;             \
    static CRuntimeClass* GetThisClass() { return &class##theClass; } \
    CRuntimeClass* GetRuntimeClass() const override { return &class##theClass; }

#define DECLARE_DYNCREATE(theClass) \
    DECLARE_DYNAMIC(theClass)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(theClass, baseClass) \
    CRuntimeClass theClass::class##theClass = {#theClass, nullptr, baseClass::GetThisClass()};

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                    \
    CObject* theClass::CreateObject() { return new theClass; }                                       \
    CRuntimeClass theClass::class##theClass = {#theClass, &theClass::CreateObject, baseClass::GetThisClass()}; \
    static const AFX_CLASSINIT g_init##theClass(&theClass::class##theClass);
