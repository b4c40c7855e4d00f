#pragma once

#include <QDateTime>

#include <optional>

#include "autorun/PackageQuery.h"

// Asks dpkg about the product's package: its status and version, and the folder of its "bin/quillestra".
// The launcher asks every few seconds and whenever it goes idle, where starting dpkg-query each time
// would hold the window up (see bench/AutoRunBench.cpp). dpkg records every change in its status file or
// in the journal folder beside it, so while neither has changed the last answer stands.
class CDpkgPackageQuery final : public IPackageQuery
{
public:
    // databaseFolder: dpkg's database, holding "status" and the journal folder "updates".
    explicit CDpkgPackageQuery(QString databaseFolder = QStringLiteral("/var/lib/dpkg"));

    SPackageState Query() override;

    // Reads dpkg-query's "${db:Status-Abbrev}\t${Version}" line and its list of the package's files.
    static SPackageState ParseAnswer(const QString &statusLine, const QString &fileList);

private:
    SPackageState AskDpkg() const;

    struct SDatabaseStamp
    {
        QDateTime statusTime;
        qint64 statusSize = -1;
        QDateTime journalTime;

        bool operator==(const SDatabaseStamp &) const = default;
    };
    SDatabaseStamp ReadStamp() const;

    QString m_databaseFolder;
    std::optional<SDatabaseStamp> m_askedAt;
    SPackageState m_last;
};
