#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/QuillestraApp.h"
#include "core/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SRun
{
    int exitCode = -1;
    bool crashed = true;
    QString errors;
};

// Starts the program as a user would, with nothing of this machine's own: no window system, and home,
// settings, program and lock folders of the test's own.
class QuillestraProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char *folder : {"config", "data", "runtime", "program"})
            ASSERT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
        m_document = m_home.filePath(u"press.qlx"_s);
        m_output = m_home.filePath(u"press.txt"_s);
        QFile document(m_document);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write("not an analysis");
    }

    SRun Start(const QStringList &arguments, const QString &platform = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        environment.insert(u"HOME"_s, m_home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, ConfigFolder());
        environment.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
        environment.insert(u"QUILLESTRA_RUNTIME_DIR"_s, RuntimeFolder());
        environment.insert(u"QUILLESTRA_HOME"_s, m_home.filePath(u"program"_s));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(QUILLESTRA_PATH), arguments);
        SRun run;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitCode();
        run.crashed = process.exitStatus() != QProcess::NormalExit;
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    QString ConfigFolder() const { return m_home.filePath(u"config"_s); }
    QString RuntimeFolder() const { return m_home.filePath(u"runtime"_s); }

    QTemporaryDir m_home;
    QString m_document, m_output;
};

} // namespace

TEST_F(QuillestraProgram, PrintTextSaysWhyNoTextWasWritten)
{
    const SRun run = Start({u"--PrintText"_s, m_document, m_output});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(u"Failed to open document."_s)) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(m_output));
    // Nothing was written back to the settings.
    EXPECT_TRUE(QDir(ConfigFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST_F(QuillestraProgram, PrintTextWithoutOutputPathTellsHowToCallIt)
{
    const SRun run = Start({u"/printtext"_s, m_document});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(u"/PrintText <analysis> <output>"_s)) << run.errors.toStdString();
}

TEST_F(QuillestraProgram, EndsSilentlyWhileAnUpdateIsApplied)
{
    SetMutexFolder(RuntimeFolder());
    SetUpdateMutexBaseName(CQuillestraApp::PRODUCT_CODE);
    const std::unique_ptr<CNamedMutex> updater =
        CreateOpenMutex(false, GetUpdateMutexNames().GetName(UpdateMutexKind::Updater));
    SetMutexFolder(QString());
    ASSERT_TRUE(updater);

    const SRun run = Start({u"-PrintText"_s, m_document, m_output});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(m_output));
}

TEST_F(QuillestraProgram, WindowedStartEndsCleanlyUntilThereIsAMainWindow)
{
    const SRun withoutDisplay = Start({});
    EXPECT_FALSE(withoutDisplay.crashed);
    EXPECT_EQ(withoutDisplay.exitCode, 1);
    EXPECT_TRUE(withoutDisplay.errors.contains(u"needs a display"_s)) << withoutDisplay.errors.toStdString();

    const SRun offscreen = Start({}, u"offscreen"_s);
    EXPECT_FALSE(offscreen.crashed);
    EXPECT_EQ(offscreen.exitCode, 1);
    EXPECT_TRUE(offscreen.errors.contains(u"The main window of quillestra is not available yet."_s))
        << offscreen.errors.toStdString();
}
