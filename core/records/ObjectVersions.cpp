/*
 * Decides, while an archive is read, whether the schema stored for a class can be loaded.
 * CheckSchema takes the schema from the archive and hands it to the one process-wide context,
 * where ValidateClass filters out repeats and Validate records the class, counts a mismatch and
 * throws to refuse the content. Reset has to run before a load, or the classes, counts and
 * attributes of the previous one carry over.
 */
#include "core/records/ObjectVersions.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "core/services/Prompt.h"
#include "platform/archive/Archive.h"

namespace {

constexpr unsigned IDS_OLDER_DOCUMENT = 489;
constexpr unsigned IDS_NEWER_DOCUMENT = 490;
constexpr unsigned IDS_NEWER_CONTENT = 754;

} // namespace

CObjectVersions &GetObjectVersions()
{
    static CObjectVersions versions;
    return versions;
}

void CObjectVersions::Reset(bool documentKind)
{
    m_documentKind = documentKind;
    m_olderCount = 0;
    m_newerCount = 0;
    m_classes.clear();
    m_recordedClasses.clear();
    m_declined = false;
    RemoveAllValues();
}

bool CObjectVersions::CheckSchema(CArchive &ar, const CRuntimeClass *runtimeClass, int &schema)
{
    if (ar.IsStoring() || schema != -1)
        return true;
    schema = ar.GetObjectSchema();
    return GetObjectVersions().ValidateClass(runtimeClass, schema);
}

bool CObjectVersions::ValidateClass(const CRuntimeClass *runtimeClass, int stored)
{
    // A further object of a recorded class at the current schema changes nothing.
    const int current = runtimeClass->GetSchemaNumber();
    const bool recorded =
        std::find(m_recordedClasses.cbegin(), m_recordedClasses.cend(), runtimeClass) != m_recordedClasses.cend();
    // An older schema of a recorded class still goes on to Validate: three objects stored at 1
    // with 2 current raise the older count to 3.
    if (stored == current && recorded)
        return true;
    if (!recorded)
        m_recordedClasses.push_back(runtimeClass);
    return Validate(QString::fromLatin1(runtimeClass->m_className), runtimeClass->IsVersionable(), current, stored);
}

bool CObjectVersions::Validate(const QString &className, bool versionable, int current, int stored)
{
    // The first record of a class stays: objects stored at 1 and then at 2 leave GetSchema
    // reporting 1.
    if (!m_classes.contains(className))
        m_classes.insert(className, {className, versionable, current, stored});

    if (stored > current) {
        ++m_newerCount;
        ++m_refusedNewerTotal;
        m_lastRefusedNewer = {className, versionable, current, stored};
        if (GetPromptService().HasVisibleMainWindow())
            PromptMessage(m_documentKind ? IDS_NEWER_DOCUMENT : IDS_NEWER_CONTENT, PromptButtons::MB_OK);
        throw CObjectVersionException(className, stored);
    }
    if (stored == current)
        return true;

    // Older content (a part without a class record counts as stored schema -1): ask once per load,
    // and only when a document is being opened in front of the user.
    ++m_olderCount;
    // The count is already raised here, so only the first older content of a load can ask. The
    // prompt stands last because the conditions before it decide whether it appears; for other
    // content, or with no visible window, the load goes on unasked.
    if (m_olderCount == 1 && m_documentKind && GetPromptService().HasVisibleMainWindow()
        && PromptMessage(IDS_OLDER_DOCUMENT, PromptButtons::MB_OKCANCEL) == PromptButtons::IDCANCEL) {
        m_declined = true;
        throw CObjectVersionException(className, stored);
    }
    return true;
}

int CObjectVersions::GetSchema(const QString &className, bool stored) const
{
    const auto found = m_classes.constFind(className);
    // A part without a class record is stored as -1 too, so that answer does not prove the class
    // unseen.
    if (found == m_classes.cend())
        return -1;
    return stored ? found->stored : found->current;
}

int CObjectVersions::CompareSchema(const QString &className, int value, bool stored) const
{
    const auto found = m_classes.constFind(className);
    if (found == m_classes.cend())
        return 0;
    const int schema = stored ? found->stored : found->current;
    return schema > value ? 1 : schema < value ? -1 : 0;
}

int CObjectVersions::GetInt(const QString &name) const
{
    int value = 0;
    // The call is qualified because the one-argument GetInt hides the base's version.
    CExObject::GetInt(name, value);
    return value;
}
