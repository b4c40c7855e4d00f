/*
 * Stores and loads the three kinds of list entry through one shared routine. Each Serialize passes
 * its runtime class and pointers to its texts to SerializeElement, which handles the schema check,
 * the base part and then the texts. The order of those pointers is the stored order, in both
 * directions.
 */
#include "core/records/AltMethodElements.h"

#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(CAMFaultInfo, CExObject, 1 | VERSIONABLE_SCHEMA);
IMPLEMENT_SERIAL(CAMSafetyInfo, CExObject, 1 | VERSIONABLE_SCHEMA);
IMPLEMENT_SERIAL(CAMTaskInfo, CExObject, 1 | VERSIONABLE_SCHEMA);

namespace {

// The schema check and the bag every element starts with, then its texts in order.
void SerializeElement(
    CArchive &ar, CExObject &element, const CRuntimeClass *runtimeClass, std::initializer_list<QString *> texts)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, runtimeClass, schema);
    // Only loading in legacy mode skips the base part; storing writes it whatever the mode.
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        // The qualified call bypasses virtual dispatch; a plain Serialize would enter the derived
        // class again and recurse without end.
        element.CExObject::Serialize(ar);
    }
    // No count is written, so adding or swapping a pointer shifts what existing records load into.
    for (QString *text : texts) {
        if (ar.IsStoring())
            ar << *text;
        else
            ar >> *text;
    }
}

} // namespace

CAMFaultInfo::CAMFaultInfo(
    const QString &discipline, const QString &category, const QString &fault, const QString &method)
    : Discipline(discipline)
    , Category(category)
    , Fault(fault)
    , MethodOfAddress(method)
{
}

void CAMFaultInfo::Serialize(CArchive &ar)
{
    SerializeElement(ar, *this, RUNTIME_CLASS(CAMFaultInfo), {&Discipline, &Category, &Fault, &MethodOfAddress});
}

CAMSafetyInfo::CAMSafetyInfo(const QString &group, const QString &discipline, const QString &principle)
    : Group(group)
    , Discipline(discipline)
    , Principle(principle)
{
}

void CAMSafetyInfo::Serialize(CArchive &ar)
{
    SerializeElement(ar, *this, RUNTIME_CLASS(CAMSafetyInfo), {&Group, &Discipline, &Principle});
}

CAMTaskInfo::CAMTaskInfo(const QString &task, const QString &user, const QString &subProcess)
    : Task(task)
    , User(user)
    , SubProcess(subProcess)
{
}

void CAMTaskInfo::Serialize(CArchive &ar)
{
    SerializeElement(ar, *this, RUNTIME_CLASS(CAMTaskInfo), {&Task, &User, &SubProcess});
}
