/*
 * Answers whether the package is installed by running dpkg-query, and keeps the answer together
 * with a stamp of dpkg's database. Query compares stamps first and starts a process only when they
 * differ. The calls block the caller while the process runs, each wait being limited by
 * DPKG_WAIT_MS.
 */
#include "autorun/DpkgPackageQuery.h"

#include <QFileInfo>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int DPKG_WAIT_MS = 5000;

// Runs dpkg-query with arguments; the standard output, empty when it failed or found nothing.
QString RunDpkgQuery(const QStringList &arguments)
{
    QProcess process;
    // With no input to read, the child cannot sit waiting for some.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(u"dpkg-query"_s, arguments);
    if (!process.waitForFinished(DPKG_WAIT_MS)) {
        process.kill();
        // Collects the killed process before its QProcess object is destroyed.
        process.waitForFinished(DPKG_WAIT_MS);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

CDpkgPackageQuery::CDpkgPackageQuery(QString databaseFolder)
    : m_databaseFolder(std::move(databaseFolder))
{
}

CDpkgPackageQuery::SDatabaseStamp CDpkgPackageQuery::ReadStamp() const
{
    const QFileInfo status(m_databaseFolder + u"/status"_s);
    const QFileInfo journal(m_databaseFolder + u"/updates"_s);
    // A size of -1 tells a missing status file from an empty one.
    return {status.lastModified(), status.exists() ? status.size() : -1, journal.lastModified()};
}

SPackageState CDpkgPackageQuery::Query()
{
    // Read before dpkg is asked: a change made during the query then differs from the stored
    // stamp, and the next call asks again.
    const SDatabaseStamp stamp = ReadStamp();
    // Before the first query m_askedAt is empty and equals no stamp.
    if (m_askedAt == stamp)
        return m_last;
    m_last = AskDpkg();
    m_askedAt = stamp;
    return m_last;
}

SPackageState CDpkgPackageQuery::AskDpkg() const
{
    const QString package = QString::fromUtf16(PRODUCT_PACKAGE);
    const QString statusLine =
        RunDpkgQuery({u"--show"_s, u"--showformat=${db:Status-Abbrev}\\t${Version}\\n"_s, package});
    // The file list costs a second process, so it is fetched only for an installed package.
    if (!ParseAnswer(statusLine, {}).installed)
        return {};
    return ParseAnswer(statusLine, RunDpkgQuery({u"--listfiles"_s, package}));
}

SPackageState CDpkgPackageQuery::ParseAnswer(const QString &statusLine, const QString &fileList)
{
    SPackageState state;
    const QStringList fields = statusLine.trimmed().split(u'\t');
    // "ii": wanted installed and installed; anything else (removed, half-configured...) is not installed.
    if (fields.size() < 2 || !fields[0].startsWith(u"ii"_s))
        return state;
    state.installed = true;
    state.version = fields[1].trimmed();
    for (const QString &line : fileList.split(u'\n')) {
        const QString path = line.trimmed();
        if (path.endsWith(u"/bin/quillestra"_s)) {
            // Keeps the folder of the program: "/usr/bin/quillestra" gives "/usr/bin".
            state.location = QFileInfo(path).path();
            break;
        }
    }
    return state;
}
