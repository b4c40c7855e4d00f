/*
 * Prepares two empty text files in a private folder and runs a program that renders an analysis to
 * a text file. The folder path is the one state of the object: both file paths derive from it, and
 * it is empty when there is no folder. Settings read from the store become switches in the
 * argument list, which is then run under a time limit.
 */
#include "compare/CompareRendering.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "compare/Logging.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

QString g_renderingProgram;

const QString kCurrentName = u"qlx1.txt"_s;
const QString kOtherName = u"qlx2.txt"_s;

} // namespace

CCompareTempFiles::CCompareTempFiles(const QString &base)
{
    // QTemporaryDir makes the folder for the owner alone, under a name nobody can take in advance.
    QTemporaryDir dir((base.isEmpty() ? QDir::tempPath() : base) + u"/qlx-XXXXXX"_s);
    if (!dir.isValid()) {
        qCWarning(lcCompare) << "no temporary folder for the comparison:" << dir.errorString();
        return;
    }
    // dir is local, so with automatic removal left on the folder would vanish when the constructor
    // returns; from here on Delete does the removing.
    dir.setAutoRemove(false);
    // Set before the loop, as both path functions build on it.
    m_folder = dir.path();
    // Both files exist from the start, empty: a rendering that fails compares as an empty text.
    for (const QString &path : {GetCurrentPath(), GetOtherPath()}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            qCWarning(lcCompare) << "cannot make" << path << file.errorString();
    }
}

CCompareTempFiles::~CCompareTempFiles()
{
    Delete();
}

QString CCompareTempFiles::GetCurrentPath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + u'/' + kCurrentName;
}

QString CCompareTempFiles::GetOtherPath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + u'/' + kOtherName;
}

void CCompareTempFiles::Delete()
{
    // A second call, such as the destructor's after an explicit Delete, ends here.
    if (m_folder.isEmpty())
        return;
    QFile::remove(GetCurrentPath());
    QFile::remove(GetOtherPath());
    // Removes the folder only when nothing else is in it.
    QDir().rmdir(m_folder);
    // Cleared last, since the paths above are derived from it.
    m_folder.clear();
}

SRenderSettings GetEffectiveRenderSettings()
{
    CSettingsStore &store = GetSettingsStore();
    return {store.GetNumber(SETTING_SHOW_POST_ASSESSMENT), store.GetText(SETTING_ACTIVE_DICTIONARY)};
}

QStringList PrintTextArguments(const QString &document, const QString &output, const SRenderSettings &settings)
{
    // The dictionary is filled in last, so a % sequence in its name is not taken for a
    // placeholder.
    return {u"--PrintText"_s,
        u"--RenderSetting:%1=%2"_s.arg(SETTING_SHOW_POST_ASSESSMENT).arg(settings.showPostAssessment),
        u"--RenderSetting:%1=%2"_s.arg(SETTING_ACTIVE_DICTIONARY).arg(settings.activeDictionary),
        u"--"_s,
        document,
        output};
}

QString GetRenderingProgram()
{
    return g_renderingProgram.isEmpty() ? QCoreApplication::applicationFilePath() : g_renderingProgram;
}

void SetRenderingProgram(const QString &program)
{
    g_renderingProgram = program;
}

bool RunPrintText(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        qCWarning(lcCompare) << "cannot start" << program << process.errorString();
        return false;
    }
    // The limit counts from when the program has started, and a limit of -1 waits without end. A
    // crash is a failure whatever the exit code.
    if (process.waitForFinished(timeoutMs))
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // A rendering that hangs is ended rather than left writing into a file the viewer shows.
    qCWarning(lcCompare) << "the text rendering did not end within" << timeoutMs << "ms";
    process.kill();
    // The kill is only a request to the system, so the end of the process is waited for too.
    process.waitForFinished();
    return false;
}
