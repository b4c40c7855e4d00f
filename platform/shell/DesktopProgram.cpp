#include "platform/shell/DesktopProgram.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStandardPaths>

#include "platform/shell/ProgramForFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// xdg-mime reads a few folders of desktop entries; a desktop that takes longer is not waited for.
constexpr int ANSWER_LIMIT_MS = 5000;

// Inside a Flatpak or Snap sandbox the toolkit hands files to the desktop's portal, which asks the user
// for a program when there is no default: the sandbox's own xdg-mime knows nothing of it.
bool IsSandboxed()
{
    return QFileInfo::exists(u"/.flatpak-info"_s) || qEnvironmentVariableIsSet("SNAP");
}

} // namespace

DesktopProgram FindDesktopProgram(const QString &path)
{
    if (IsSandboxed())
        return DesktopProgram::Unknown;
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty())
        return DesktopProgram::Unknown;
    // The query tool of the same desktop utilities: another xdg-open (a script standing in for it, a
    // desktop's own) may choose its programs in another way.
    const QFileInfo query(QFileInfo(opener).absolutePath() + u"/xdg-mime"_s);
    if (!query.isFile() || !query.isExecutable())
        return DesktopProgram::Unknown;

    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(query.filePath(), {u"query"_s, u"default"_s, QMimeDatabase().mimeTypeForFile(path).name()});
    if (!process.waitForFinished(ANSWER_LIMIT_MS)) {
        process.kill();
        process.waitForFinished();
        return DesktopProgram::Unknown;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return DesktopProgram::Unknown;
    const QString program = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (program.isEmpty())
        return DesktopProgram::None;
    // A program that has been removed stays the default for its types: the query still names it, and
    // the opener handed the file then starts nothing.
    return CanStartDesktopEntry(program, GetDesktopFolders()) ? DesktopProgram::Found : DesktopProgram::None;
}
