/*
 * Runs the document manager's file prompt against a scripted dialog and the pattern-driven folder
 * copy against real temporary folders. The prompt cases read back the request that the dialog
 * received, so no window opens. The copy cases stamp each file with a fixed modification time,
 * because the decision to replace an existing file rests on time and not on content.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/document/QLXDocManager.h"
#include "core/document/QLXDocTemplate.h"
#include "core/util/FileUtils.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins each filter as "name|pattern", so one list comparison checks names, patterns and their
// order together.
QStringList FilterNames(const SFileDialogRequest &request)
{
    QStringList names;
    for (const SFileFilter &filter : request.filters)
        names << filter.name + u'|' + filter.pattern;
    return names;
}

} // namespace

TEST(QLXDocManager, EachDialogListsItsFileTypes)
{
    CQLXDocManager manager;
    manager.AddDocTemplate(std::make_unique<CQLXDocTemplate>(nullptr));
    // Registered for opening only, so the type shows up in the first request below and is absent
    // from the save and the compare request.
    manager.AddExtraFileType(u"Kestrix Suites"_s, u"zvq"_s, CQLXDocManager::MASK_OPEN);
    CScopedScriptedDocViewUi ui;

    // No file name is scripted yet, so each prompt ends as cancelled and returns false, yet its
    // request is still recorded.
    QString name;
    EXPECT_FALSE(manager.DoPromptFileName(name, 61440, true, nullptr));
    EXPECT_FALSE(manager.DoPromptFileName(name, 61441, false, manager.GetTemplates().front().get()));
    EXPECT_FALSE(manager.DoPromptFileName(name, 503, true, nullptr, CQLXDocManager::MASK_COMPARE));
    ASSERT_EQ(ui.requests.size(), 3);
    // ScriptedDocViewUi names "All Files" by its string id.
    EXPECT_EQ(FilterNames(ui.requests[0]),
        QStringList({u"Safety Analyses (*.qlx)|*.qlx"_s, u"Kestrix Suites (*.zvq)|*.zvq"_s, u"61442|*.*"_s}));
    EXPECT_EQ(FilterNames(ui.requests[1]), QStringList({u"Safety Analyses (*.qlx)|*.qlx"_s}));
    EXPECT_EQ(FilterNames(ui.requests[2]), QStringList({u"Safety Analyses (*.qlx)|*.qlx"_s, u"61442|*.*"_s}));
    EXPECT_EQ(ui.requests[1].defaultSuffix, u"qlx"_s);
    EXPECT_EQ(ui.requests[2].titleId, 503u);

    ui.fileNames = {u"/tmp/chosen.qlx"_s};
    EXPECT_TRUE(manager.DoPromptFileName(name, 61440, true, nullptr));
    EXPECT_EQ(name, u"/tmp/chosen.qlx"_s);
}

class CopyFilesByPatternsTest : public testing::Test
{
protected:
    QString Source(const QString &name) const { return m_source.filePath(name); }
    QString Target(const QString &name) const { return m_target.filePath(name); }

    // Creates missing parent folders first, so "Sub/B.RMD" needs no setup. The time is set after
    // the close, because flushing the data would move the modification time again.
    static void Write(const QString &path, const QByteArray &data, const QDateTime &time)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        ASSERT_TRUE(SetFileTimes(path, nullptr, nullptr, &time));
    }
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The three times lie a year apart, far beyond the time resolution of a file system.
    const QDateTime m_early = QDateTime(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC);
    const QDateTime m_middle = QDateTime(QDate(2021, 1, 1), QTime(10, 0), Qt::UTC);
    const QDateTime m_late = QDateTime(QDate(2022, 1, 1), QTime(10, 0), Qt::UTC);
    QTemporaryDir m_source;
    QTemporaryDir m_target;
};

TEST_F(CopyFilesByPatternsTest, PatternsPickFilesAndEmptyFoldersStayBehind)
{
    Write(Source(u"a.qvd"_s), "a", m_middle);
    Write(Source(u"Sub/B.RMD"_s), "b", m_middle);
    Write(Source(u"notes.txt"_s), "n", m_middle);
    QDir().mkpath(Source(u"Empty/Deeper"_s));

    // Two of three files match. "*.rmd" picks B.RMD, so patterns ignore case, and the subfolder is
    // rebuilt in the target.
    EXPECT_EQ(CopyFilesByPatterns(m_source.path(), m_target.path(), u"*.qvd;*.rmd"_s, 1), 2);
    EXPECT_EQ(Read(Target(u"a.qvd"_s)), "a");
    EXPECT_EQ(Read(Target(u"Sub/B.RMD"_s)), "b");
    EXPECT_FALSE(QFile::exists(Target(u"notes.txt"_s)));
    EXPECT_FALSE(QFileInfo::exists(Target(u"Empty"_s)));
    // The copies carry the source's time, so a second run finds nothing to do.
    EXPECT_EQ(CopyFilesByPatterns(m_source.path(), m_target.path(), u"*.qvd;*.rmd"_s, 3), 0);
    // An empty piece matches nothing.
    EXPECT_EQ(CopyFilesByPatterns(m_source.path(), Target(u"other"_s), u"*.txt;"_s, 1), 1);
}

TEST_F(CopyFilesByPatternsTest, ReplaceFlagsDecideByTime)
{
    struct Case
    {
        const char *label;
        unsigned flags;
        bool olderReplaced, newerReplaced;
    };
    // Bit 1 lets a target older than the source be replaced, bit 2 a newer one, and 3 allows both.
    // With 0 the existing targets stay.
    const Case cases[] = {
        {"older_only", 1, true, false},
        {"newer_only", 2, false, true},
        {"both", 3, true, true},
        {"none", 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Both sides are rewritten in each round, since the copies of the previous round would
        // otherwise decide the next one.
        Write(Source(u"older.qvd"_s), "source", m_middle);
        Write(Source(u"newer.qvd"_s), "source", m_middle);
        Write(Source(u"equal.qvd"_s), "source", m_middle);
        Write(Target(u"older.qvd"_s), "target", m_early);
        Write(Target(u"newer.qvd"_s), "target", m_late);
        Write(Target(u"equal.qvd"_s), "target", m_middle);
        CopyFilesByPatterns(m_source.path(), m_target.path(), u"*.qvd"_s, c.flags);
        EXPECT_EQ(Read(Target(u"older.qvd"_s)), c.olderReplaced ? "source" : "target");
        EXPECT_EQ(Read(Target(u"newer.qvd"_s)), c.newerReplaced ? "source" : "target");
        // Equal times count as neither older nor newer, so this target stays even with flags 3.
        EXPECT_EQ(Read(Target(u"equal.qvd"_s)), "target");
    }
}
