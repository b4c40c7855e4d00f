#pragma once

#include <memory>
#include <string_view>

class CObject;

// A versionable class reads every stored schema and converts older layouts itself; the bit is never
// written to a stream (class records carry the schema number alone).
constexpr unsigned VERSIONABLE_SCHEMA = 0x80000000u;

// The run-time record of one class: the name written in class records, the schema, the base class
// (for kind tests) and, for classes an archive may create by name, the factory.
struct CRuntimeClass
{
    const char *m_className;
    unsigned m_schema;
    const CRuntimeClass *m_baseClass;
    std::unique_ptr<CObject> (*m_create)();

    int GetSchemaNumber() const { return int(m_schema & ~VERSIONABLE_SCHEMA); }
    bool IsVersionable() const { return (m_schema & VERSIONABLE_SCHEMA) != 0; }
    bool IsDerivedFrom(const CRuntimeClass *base) const;
    // A new object of this class, or null when the class cannot be created by name.
    std::unique_ptr<CObject> CreateObject() const;

    // The registered class of that name (exact, case-sensitive), or null.
    static const CRuntimeClass *FromName(std::string_view name);
};

// Adds a class to the registry searched by CRuntimeClass::FromName; IMPLEMENT_SERIAL makes one per
// class. Registration happens during static initialisation, so a class is known by name only when
// its object file is linked: a module whose classes are only ever created from archives must
// reference them (RUNTIME_CLASS) somewhere that is linked.
class CClassRegistration
{
public:
    explicit CClassRegistration(const CRuntimeClass *runtimeClass);
    CClassRegistration(const CClassRegistration &) = delete;
    CClassRegistration &operator=(const CClassRegistration &) = delete;

private:
    friend struct CRuntimeClass;
    const CRuntimeClass *m_class;
    const CClassRegistration *m_next;
};

#define RUNTIME_CLASS(ClassName) (&ClassName::class##ClassName)

// In the class body: the class's run-time record and its virtual accessor.
#define DECLARE_DYNAMIC(ClassName)                                                                                     \
public:                                                                                                                \
    static const CRuntimeClass class##ClassName;                                                                       \
    static const CRuntimeClass *GetThisClass()                                                                         \
    {                                                                                                                  \
        return &class##ClassName;                                                                                      \
    }                                                                                                                  \
    const CRuntimeClass *GetRuntimeClass() const override;

// In the class body of a class that archives create by name (it needs a public default constructor).
#define DECLARE_SERIAL(ClassName)                                                                                      \
    DECLARE_DYNAMIC(ClassName)                                                                                         \
    static std::unique_ptr<CObject> CreateObject();

#define IMPLEMENT_DYNAMIC(ClassName, BaseClassName)                                                                    \
    const CRuntimeClass ClassName::class##ClassName = {#ClassName, 0xFFFFu, RUNTIME_CLASS(BaseClassName), nullptr};    \
    const CRuntimeClass *ClassName::GetRuntimeClass() const                                                            \
    {                                                                                                                  \
        return &class##ClassName;                                                                                      \
    }

// In the class's .cpp file; schema is the schema number, with VERSIONABLE_SCHEMA or-ed in when the
// class reads older layouts itself.
#define IMPLEMENT_SERIAL(ClassName, BaseClassName, schema)                                                             \
    std::unique_ptr<CObject> ClassName::CreateObject()                                                                 \
    {                                                                                                                  \
        return std::make_unique<ClassName>();                                                                          \
    }                                                                                                                  \
    const CRuntimeClass ClassName::class##ClassName = {                                                                \
        #ClassName, unsigned(schema), RUNTIME_CLASS(BaseClassName), &ClassName::CreateObject};                         \
    const CRuntimeClass *ClassName::GetRuntimeClass() const                                                            \
    {                                                                                                                  \
        return &class##ClassName;                                                                                      \
    }                                                                                                                  \
    static const CClassRegistration registration##ClassName(RUNTIME_CLASS(ClassName))
