/*
 * Tells an object's class at run time, tests descent by following base class links, and finds
 * classes by name in a linked list that registrations join as they are constructed.
 */
#include "platform/archive/Object.h"

const CRuntimeClass CObject::classCObject = {"CObject", 0xFFFFu, nullptr, nullptr};

namespace {

// Head of the registry chain; constant-initialised, so registrations from any translation unit's
// static initialisation find it ready.
const CClassRegistration *g_firstRegistration = nullptr;

} // namespace

const CRuntimeClass *CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive &) { }

bool CObject::IsKindOf(const CRuntimeClass *runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass *base) const
{
    // Starts at the class itself, so a class counts as derived from itself; a null base matches
    // nothing.
    for (const CRuntimeClass *c = this; c; c = c->m_baseClass) {
        if (c == base)
            return true;
    }
    return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const
{
    // Null for a class without a creation function, such as CObject itself.
    return m_create ? m_create() : nullptr;
}

const CRuntimeClass *CRuntimeClass::FromName(std::string_view name)
{
    for (const CClassRegistration *r = g_firstRegistration; r; r = r->m_next) {
        if (name == r->m_class->m_className)
            return r->m_class;
    }
    return nullptr;
}

CClassRegistration::CClassRegistration(const CRuntimeClass *runtimeClass)
    : m_class(runtimeClass)
    , m_next(g_firstRegistration)
{
    // The chain keeps this object's address, so a registration must outlive every later FromName
    // call.
    g_firstRegistration = this;
}
