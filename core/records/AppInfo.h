#pragma once

#include <QString>

#include "core/records/ExObject.h"

class CArchive;

// The product, version and edition of a program that wrote an analysis. One instance describes the
// running program; every analysis stores a copy of it, and keeps the one it was read with until the
// next store.
class CAppInfo : public CExObject
{
    DECLARE_SERIAL(CAppInfo)

public:
    CAppInfo() = default;
    CAppInfo(const CAppInfo &) = delete;
    CAppInfo &operator=(const CAppInfo &) = delete;

    void Serialize(CArchive &ar) override;

    // Fills the outputs that are given (null ones are skipped).
    void GetVersionInfo(QString *productName,
        int *major,
        int *minor,
        int *build,
        QString *suffix,
        QString *releaseTag,
        QString *buildStamp) const;

    int GetEdition() const { return m_edition; }

private:
    friend const CAppInfo &GetAppInfo();

    // Codes 1, 2 and 4 and the edition are stored and read back, but nothing interprets them.
    qint32 m_code1 = 0;
    qint32 m_code2 = 0;
    qint32 m_edition = 0;
    qint32 m_code4 = 0;
    qint32 m_major = 0;
    qint32 m_minor = 0;
    qint32 m_build = 0;
    QString m_productName;
    QString m_versionSuffix;
    QString m_releaseTag;
    QString m_buildStamp;
};

// The running program's record, built on first use.
const CAppInfo &GetAppInfo();
