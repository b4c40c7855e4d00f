/*
 * Checks the temporary text files of a comparison and the rendering of an analysis to text by the
 * program itself. CCompareTempFiles makes a folder with two empty files and removes them in
 * Delete() or when destroyed. For the rendering, PrintTextArguments builds the argument list,
 * RunPrintText runs the program with it, and the tests read the output file. The child inherits
 * the environment and current folder that the fixture sets up, so both are put back after each
 * test.
 */
#include "compare/CompareRendering.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

// Gives an empty array for a file that cannot be opened, the same as for an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CompareTempFiles, PrivateFolderWithTwoEmptyFiles)
{
    QTemporaryDir base;
    CCompareTempFiles files(base.path());
    ASSERT_TRUE(files.IsValid());
    EXPECT_EQ(QFileInfo(files.GetFolder()).absolutePath(), QFileInfo(base.path()).absoluteFilePath());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No permission bit for group or others may remain: mode 0700 passes, while 0750 would leave
    // the group's read and execute bits.
    EXPECT_EQ(QFile::permissions(files.GetFolder()) & others, QFileDevice::Permissions());
    for (const QString &path : {files.GetCurrentPath(), files.GetOtherPath()}) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), files.GetFolder());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
    EXPECT_NE(files.GetCurrentPath(), files.GetOtherPath());
}

// Deleting takes the two files made and the folder once empty: nothing else in it, never an analysis.
TEST(CompareTempFiles, DeleteTakesOnlyItsOwnFiles)
{
    QTemporaryDir base;
    const QString analysis = base.filePath(u"mine.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSample, analysis));
    const QByteArray before = ReadAll(analysis);

    auto files = std::make_unique<CCompareTempFiles>(base.path());
    const QString folder = files->GetFolder(), current = files->GetCurrentPath(), other = files->GetOtherPath();
    // A file the object did not make, put into its folder: it must survive, and so the folder must
    // stay as well.
    const QString stranger = folder + u"/kept.qlx"_s;
    ASSERT_TRUE(QFile::copy(kSample, stranger));
    files->Delete();
    EXPECT_FALSE(QFile::exists(current));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(QFile::exists(stranger));
    EXPECT_EQ(ReadAll(analysis), before);

    // The new object is made before the old one is destroyed, so the old one's destructor runs
    // here after its Delete() has already been called.
    files = std::make_unique<CCompareTempFiles>(base.path());
    const QString emptied = files->GetFolder();
    // Nothing foreign lies in this folder, so destruction alone has to remove it with its two
    // files.
    files.reset();
    EXPECT_FALSE(QFileInfo::exists(emptied));
    EXPECT_EQ(ReadAll(analysis), before);
}

// The program renders the other analysis in a process of its own, in a home of the test's own.
class PrintTextChild : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString home = m_dir.filePath(u"home"_s);
        ASSERT_TRUE(QDir().mkpath(home));
        for (const auto &[name, value] : {std::pair{"HOME", home},
                 {"XDG_CONFIG_HOME", home + u"/config"_s},
                 {"XDG_DATA_HOME", home + u"/data"_s},
                 {"QUILLESTRA_RUNTIME_DIR", home + u"/runtime"_s},
                 {"QUILLESTRA_HOME", home + u"/program"_s}}) {
            // Whether the variable was set is kept apart from its value, because qgetenv gives an
            // empty array for both an unset and an empty variable.
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, QFile::encodeName(value));
        }
        // The tests use relative names such as "-dash.qlx", which have to resolve inside the
        // temporary folder.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override
    {
        // Left before m_dir is destroyed, which happens after TearDown and deletes the folder.
        QDir::setCurrent(m_previousFolder);
        for (const SSaved &saved : m_saved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value; after
    // a failed run the output is still read, and is empty if no file was written.
    QByteArray Render(const QString &document, const QString &output, const SRenderSettings &settings)
    {
        EXPECT_TRUE(RunPrintText(
            QString::fromUtf8(QUILLESTRA_PATH), PrintTextArguments(document, output, settings), 60000));
        return ReadAll(output);
    }

    struct SSaved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_dir;
    std::vector<SSaved> m_saved;
    QString m_previousFolder;
};

// Paths with blanks, quotes or a leading "-" reach the program as the document and the output, and
// only the output is written.
TEST_F(PrintTextChild, PathsReachTheProgramAsSeparateArguments)
{
    const struct
    {
        QString document, output;
    } cases[] = {
        {u"my analysis.qlx"_s, u"the text.txt"_s},
        {u"it's \"quoted\".qlx"_s, u"\"out\" 'put'.txt"_s},
        {u"-dash.qlx"_s, u"-o.txt"_s},
        {u"--PrintText"_s, u"--"_s},
        {u"a;b && c | d $(e).qlx"_s, u"*.txt"_s},
    };
    const QByteArray sample = ReadAll(kSample);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        ASSERT_TRUE(QFile::copy(kSample, c.document));
        const QStringList arguments = PrintTextArguments(c.document, c.output, {});
        ASSERT_GE(arguments.size(), 3);
        // The "--" ends the options, so a document named "--PrintText" is still taken as a file
        // name, and both names arrive unchanged.
        EXPECT_EQ(arguments.mid(arguments.size() - 3), (QStringList{u"--"_s, c.document, c.output}));
        const QByteArray text = Render(c.document, c.output, {});
        EXPECT_TRUE(text.contains("Hazard Identification:"));
        EXPECT_EQ(ReadAll(c.document), sample);
        // Just the document and its output: a name split at a blank or expanded by a shell could
        // leave another file. The home folder is not counted, and both files are removed before
        // the next case.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
        QFile::remove(c.document);
        QFile::remove(c.output);
    }
}

// The rendering follows the settings given, not what the hidden program would settle on by itself.
TEST_F(PrintTextChild, RendersUnderTheSettingsGiven)
{
    const QString analysis = m_dir.filePath(u"sample.qlx"_s);
    ASSERT_TRUE(QFile::copy(kSample, analysis));
    const QByteArray shown = Render(analysis, m_dir.filePath(u"shown.txt"_s), {1, {}});
    const QByteArray hidden = Render(analysis, m_dir.filePath(u"hidden.txt"_s), {0, {}});
    ASSERT_FALSE(shown.isEmpty());
    // Needed for the size check below, which an empty text from a failed run would pass.
    ASSERT_FALSE(hidden.isEmpty());
    EXPECT_NE(shown, hidden);
    EXPECT_LT(hidden.size(), shown.size());
}

} // namespace
