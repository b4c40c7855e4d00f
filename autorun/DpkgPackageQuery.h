#pragma once

#include <QDateTime>

#include "autorun/PackageQuery.h"

// Asks dpkg about the product's package: its status and version, and the folder of its "bin/quillestra".
// The launcher asks every few seconds and whenever it goes idle; dpkg rewrites its status file with
// every change, so while that file is unchanged the last answer stands and no process is started.
class CDpkgPackageQuery final : public IPackageQuery
{
public:
    // statusFile: dpkg's database of installed packages.
    explicit CDpkgPackageQuery(QString statusFile = QStringLiteral("/var/lib/dpkg/status"));

    SPackageState Query() override;

    // Reads dpkg-query's "${db:Status-Abbrev}\t${Version}" line and its list of the package's files.
    static SPackageState ParseAnswer(const QString &statusLine, const QString &fileList);

private:
    SPackageState AskDpkg() const;

    QString m_statusFile;
    bool m_asked = false;
    QDateTime m_statusTime;
    qint64 m_statusSize = -1;
    SPackageState m_last;
};
