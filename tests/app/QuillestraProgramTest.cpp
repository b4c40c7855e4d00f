/*
 * Starts the built program as a separate process and judges it from outside, by its exit code, its
 * output and error text and the files it leaves behind. The fixture writes a document that is no
 * real analysis, and each test passes its own arguments to Start. None of the runs is expected to
 * open a window.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/QuillestraApp.h"
#include "core/services/UpdateMutexNames.h"
#include "platform/ipc/NamedMutex.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class QuillestraProgram : public CProgramTest
{
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so without this
        // check the set-up would go on with a home folder that may not be usable.
        if (HasFatalFailure())
            return;
        m_document = m_home.filePath(u"press.qlx"_s);
        m_output = m_home.filePath(u"press.txt"_s);
        QFile document(m_document);
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        // Content that the program cannot read as an analysis, so a rendering that gets as far as
        // opening it must fail.
        document.write("not an analysis");
    }

    QString m_document, m_output;
};

} // namespace

TEST_F(QuillestraProgram, PrintTextSaysWhyNoTextWasWritten)
{
    const SProgramRun run = Start({u"--PrintText"_s, m_document, m_output});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(u"Failed to open document."_s)) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(m_output));
    // Nothing was written back to the settings.
    EXPECT_TRUE(QDir(ConfigFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST_F(QuillestraProgram, PrintTextWithoutOutputPathTellsHowToCallIt)
{
    // Lower case and a slash are accepted as well, which the usage text in the answer shows: the
    // switch was recognised and only its output path was missing.
    const SProgramRun run = Start({u"/printtext"_s, m_document});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(u"/PrintText <analysis> <output>"_s)) << run.errors.toStdString();
}

TEST_F(QuillestraProgram, EndsSilentlyWhileAnUpdateIsApplied)
{
    // The mutex must be created in the folder where the started program looks for it, under the
    // name it derives from the same product code.
    SetMutexFolder(RuntimeFolder());
    SetUpdateMutexBaseName(CQuillestraApp::PRODUCT_CODE);
    const std::unique_ptr<CNamedMutex> updater =
        CreateOpenMutex(false, GetUpdateMutexNames().GetName(UpdateMutexKind::Updater));
    // Reset before the assertion, so that a failure cannot leave this process pointing at the
    // other folder. The mutex already created stays held while the program runs.
    SetMutexFolder(QString());
    ASSERT_TRUE(updater);

    const SProgramRun run = Start({u"-PrintText"_s, m_document, m_output});
    EXPECT_FALSE(run.crashed);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(m_output));
}

// Asking for the switches lists them and ends at once, display or not; after "--" the same words are
// file names.
TEST_F(QuillestraProgram, HelpListsTheSwitchesAndEnds)
{
    // Help wins wherever it stands, even after a complete text rendering command, which then
    // writes nothing. After "--" the word -h is a file name, so that run becomes a windowed start
    // and ends with 1 for want of a display.
    const struct
    {
        QStringList arguments;
        bool listed;
    } cases[] = {
        {{u"--help"_s}, true},
        {{u"-h"_s}, true},
        {{m_document, u"--help"_s}, true},
        {{u"-PrintText"_s, m_document, m_output, u"-h"_s}, true},
        {{u"--"_s, u"-h"_s}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const SProgramRun run = Start(c.arguments);
        EXPECT_FALSE(run.crashed);
        if (c.listed) {
            EXPECT_EQ(run.exitCode, 0);
            for (const QString &name : {u"-PrintText <analysis> <output>"_s, u"-NoSplash"_s, u"--help"_s})
                EXPECT_TRUE(run.output.contains(name)) << run.output.toStdString();
            EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
            EXPECT_TRUE(run.errors.contains(u"needs a display"_s)) << run.errors.toStdString();
        }
        EXPECT_FALSE(QFile::exists(m_output));
    }
}

// The main window itself is tested in the program's own process (tests/app/ui).
TEST_F(QuillestraProgram, WindowedStartWithoutADisplayEndsWithAMessage)
{
    const SProgramRun withoutDisplay = Start({});
    EXPECT_FALSE(withoutDisplay.crashed);
    EXPECT_EQ(withoutDisplay.exitCode, 1);
    EXPECT_TRUE(withoutDisplay.errors.contains(u"needs a display"_s)) << withoutDisplay.errors.toStdString();
}
