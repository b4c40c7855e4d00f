#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/word/LibreOfficeWordAutomation.h"
#include "platform/word/OfficeProcess.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Records each run as "<program> <arguments...>" with the private profile shown as PROFILE, and does
// what a conversion does: writes the output file the converter would write.
class CRecordingProcess final : public IOfficeProcess
{
public:
    bool Run(const QString &program, const QStringList &arguments, QString *error) override
    {
        QStringList shown{program};
        for (const QString &argument : arguments)
            shown << (argument.startsWith(u"-env:UserInstallation=file://"_s) ? u"PROFILE"_s : argument);
        calls << shown.join(u' ');
        if (failRuns) {
            if (error)
                *error = u"Error: source file could not be loaded"_s;
            return false;
        }
        const qsizetype convert = arguments.indexOf(u"--convert-to"_s);
        if (convert >= 0 && !convertsNothing) {
            const QString format = arguments[convert + 1];
            const QString folder = arguments[convert + 3];
            QFile output(QDir(folder).filePath(QFileInfo(arguments.last()).completeBaseName() + u'.' + format));
            output.open(QIODevice::WriteOnly);
            output.write("converted");
        }
        return true;
    }
    qint64 StartDetached(const QString &program, const QStringList &arguments) override
    {
        calls << u"detached "_s + program + u' ' + arguments.join(u' ');
        return 4242;
    }
    bool IsRunning(qint64 processId) override { return processId == 4242 && editorRunning; }

    QStringList calls;
    bool failRuns = false;
    bool convertsNothing = false; // ends with 0 without writing its output, as soffice may
    bool editorRunning = true;
};

class LibreOfficeWordAutomationTest : public testing::Test
{
protected:
    LibreOfficeWordAutomationTest()
    {
        QFile form(m_folder.filePath(u"Risk form.dot"_s));
        form.open(QIODevice::WriteOnly);
        form.write("form");
    }

    QString FormPath() const { return m_folder.filePath(u"Risk form.dot"_s); }

    QTemporaryDir m_folder;
    CRecordingProcess m_process;
    CLibreOfficeWordAutomation m_word{u"/usr/bin/soffice"_s, m_process};
};

// Attaching from a form: the form is converted on save into the name asked for, headless with a
// private profile; closing and quitting run nothing.
TEST_F(LibreOfficeWordAutomationTest, DocumentFromAFormIsTheFormConvertedOnSave)
{
    QString error;
    ASSERT_FALSE(m_word.IsConnected());
    ASSERT_TRUE(m_word.Connect(&error));
    EXPECT_TRUE(m_word.IsConnected());
    ASSERT_TRUE(m_word.NewFromForm(FormPath(), &error));
    const QString saved = m_folder.filePath(u"qlx1234.doc"_s);
    ASSERT_TRUE(m_word.SaveActiveAs(saved, &error)) << error.toStdString();
    ASSERT_TRUE(m_word.CloseActive(&error));
    m_word.Quit();
    EXPECT_FALSE(m_word.IsConnected());

    ASSERT_EQ(m_process.calls.size(), 1);
    EXPECT_TRUE(
        m_process.calls[0].startsWith(u"/usr/bin/soffice --headless --norestore PROFILE --convert-to doc --outdir "_s));
    EXPECT_TRUE(m_process.calls[0].endsWith(u' ' + FormPath()));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "converted");
}

// Printing opens the file, selects the printer and prints one copy per run.
TEST_F(LibreOfficeWordAutomationTest, PrintRunsOncePerCopyOnTheChosenPrinter)
{
    QString error;
    ASSERT_TRUE(m_word.Connect(&error));
    ASSERT_TRUE(m_word.OpenFile(FormPath(), &error));
    ASSERT_TRUE(m_word.SelectPrinter(u"Office laser"_s, &error));
    ASSERT_TRUE(m_word.Print(3, &error));
    const QString run = u"/usr/bin/soffice --headless --norestore PROFILE --pt Office laser "_s + FormPath();
    EXPECT_EQ(m_process.calls, (QStringList{run, run, run}));

    m_process.calls.clear();
    m_word.Release();
    ASSERT_TRUE(m_word.Connect(&error));
    ASSERT_TRUE(m_word.OpenFile(FormPath(), &error));
    ASSERT_TRUE(m_word.Print(1, &error));
    EXPECT_EQ(m_process.calls, QStringList{u"/usr/bin/soffice --headless --norestore PROFILE -p "_s + FormPath()});
}

// Printing to a file writes the document as a PDF file there; a converter that ends well without
// writing one prints nothing, and says so.
TEST_F(LibreOfficeWordAutomationTest, PrintToFileWritesThePdfOrFails)
{
    QString error;
    ASSERT_TRUE(m_word.Connect(&error));
    ASSERT_TRUE(m_word.OpenFile(FormPath(), &error));
    const QString pdf = m_folder.filePath(u"Cover Page Report.pdf"_s);
    ASSERT_TRUE(m_word.PrintToFile(pdf, &error)) << error.toStdString();
    ASSERT_EQ(m_process.calls.size(), 1);
    EXPECT_TRUE(
        m_process.calls[0].startsWith(u"/usr/bin/soffice --headless --norestore PROFILE --convert-to pdf --outdir "_s));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "converted");
    file.close();

    QFile::remove(pdf);
    m_process.convertsNothing = true;
    error.clear();
    EXPECT_FALSE(m_word.PrintToFile(pdf, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

// Editing hands the document to the user's own LibreOffice; the connection lasts while it runs, so
// the analysis's save keeps asking about open documents until then.
TEST_F(LibreOfficeWordAutomationTest, EditingKeepsTheConnectionWhileTheEditorRuns)
{
    QString error;
    ASSERT_TRUE(m_word.Connect(&error));
    ASSERT_TRUE(m_word.NewFromForm(FormPath(), &error));
    ASSERT_TRUE(m_word.SaveActiveAs(m_folder.filePath(u"cover.doc"_s), &error));
    ASSERT_TRUE(m_word.ShowForEditing(&error));
    EXPECT_EQ(m_process.calls.last(), u"detached /usr/bin/soffice "_s + m_folder.filePath(u"cover.doc"_s));
    EXPECT_TRUE(m_word.IsConnected());
    m_process.editorRunning = false;
    EXPECT_FALSE(m_word.IsConnected());
}

TEST_F(LibreOfficeWordAutomationTest, FailuresCarryTheReason)
{
    QString error;
    CLibreOfficeWordAutomation missing(QString(), m_process);
    EXPECT_FALSE(missing.Connect(&error));
    EXPECT_FALSE(missing.IsConnected());

    EXPECT_FALSE(m_word.NewFromForm(FormPath(), &error)) << "no connection";
    ASSERT_TRUE(m_word.Connect(&error));
    EXPECT_FALSE(m_word.Print(1, &error));
    EXPECT_EQ(error, u"No document is open."_s);
    EXPECT_FALSE(m_word.NewFromForm(m_folder.filePath(u"missing.dot"_s), &error));
    ASSERT_TRUE(m_word.NewFromForm(FormPath(), &error));
    m_process.failRuns = true;
    EXPECT_FALSE(m_word.SaveActiveAs(m_folder.filePath(u"out.doc"_s), &error));
    EXPECT_EQ(error, u"Error: source file could not be loaded"_s);
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(u"out.doc"_s)));
}

// The real program, where it is installed ("make deps-word"): a Word template becomes a Word document.
TEST(LibreOfficeWordAutomation, ConvertsAFormWithTheInstalledProgram)
{
    const QString soffice = FindLibreOffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed (make deps-word installs it)";
    QTemporaryDir folder;
    const QString form = QStringLiteral(QUILL_FIXTURES_DIR "/word/Cover.dotx");
    COfficeProcess process;
    CLibreOfficeWordAutomation word(soffice, process);
    QString error;
    ASSERT_TRUE(word.Connect(&error));
    ASSERT_TRUE(word.NewFromForm(form, &error));
    const QString saved = folder.filePath(u"cover.doc"_s);
    ASSERT_TRUE(word.SaveActiveAs(saved, &error)) << error.toStdString();
    QFile document(saved);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    // A Word 97 document is a compound file.
    EXPECT_TRUE(document.read(8).startsWith("\xD0\xCF\x11\xE0"));
    word.Quit();
}

} // namespace
