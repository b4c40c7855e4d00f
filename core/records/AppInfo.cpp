#include "core/records/AppInfo.h"

#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CAppInfo, CExObject, 0 | VERSIONABLE_SCHEMA);

void CAppInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CAppInfo), schema);
    // The bag is written and read also in legacy mode: the record is newer than that layout.
    ar.SerializeClass(RUNTIME_CLASS(CExObject));
    CExObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_code1 << m_code2 << m_edition << m_code4 << m_major << m_minor << m_build;
        ar << m_productName << m_versionSuffix << m_releaseTag << m_buildStamp;
    } else {
        ar >> m_code1 >> m_code2 >> m_edition >> m_code4 >> m_major >> m_minor >> m_build;
        ar >> m_productName >> m_versionSuffix >> m_releaseTag >> m_buildStamp;
    }
}

void CAppInfo::GetVersionInfo(
    QString *productName, int *major, int *minor, int *build, QString *suffix, QString *releaseTag, QString *buildStamp)
    const
{
    if (productName)
        *productName = m_productName;
    if (major)
        *major = m_major;
    if (minor)
        *minor = m_minor;
    if (build)
        *build = m_build;
    if (suffix)
        *suffix = m_versionSuffix;
    if (releaseTag)
        *releaseTag = m_releaseTag;
    if (buildStamp)
        *buildStamp = m_buildStamp;
}

const CAppInfo &GetAppInfo()
{
    static const CAppInfo *const info = [] {
        static CAppInfo running;
        running.m_code1 = 6;
        running.m_major = 9;
        running.m_minor = 1;
        running.m_build = 1;
        running.m_productName = u"quillestra"_s;
        running.m_releaseTag = u"RC1"_s;
        // The release's build stamp is part of every analysis written, so it is fixed rather than
        // taken from the compiler: two builds of one release write the same bytes.
        running.m_buildStamp = u"Jan 16 2026 17:40:15"_s;
        return &running;
    }();
    return *info;
}
