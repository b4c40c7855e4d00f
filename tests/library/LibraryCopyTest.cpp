/*
 * Exercises the copying of library files between two temporary folders, from single files to whole
 * requests. The fixture makes a source and a target folder and wires a scripted copy interface and
 * scripted message boxes into each run, so answers must be queued before the copy starts. A run
 * returns one number that packs the copied and skipped counts with flags for finished, cancelled
 * or no target folder. The tests compare that number with what the folders hold, which questions
 * were asked and which messages were shown. The table-driven cases cover one checklist; the later
 * tests cover links, names, remembered answers and stopping early.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFileCopy.h"
#include "library/LibrarySecurity.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers the target-exists questions from a queue (then with Skip) and records them.
class CScriptedCopyUi final : public ILibraryCopyUi
{
public:
    // The question is recorded before an answer is looked up, so the size of asked also counts
    // questions that got the default Skip.
    STargetExistsAnswer AskTargetExists(const STargetExistsQuestion &question) override
    {
        asked.append(question);
        if (answers.isEmpty()) {
            STargetExistsAnswer skip;
            skip.answer = STargetExistsAnswer::SKIP;
            return skip;
        }
        // Answers are used up in order. One left in the queue by a run would be given to the first
        // question of the next run in the same test.
        return answers.takeFirst();
    }
    void SetTitle(const QString &title) override { titles.append(title); }
    void SetMessage(const QString &message) override { messages.append(message); }

    QList<STargetExistsAnswer> answers;
    QList<STargetExistsQuestion> asked;
    QStringList titles;
    QStringList messages;
};

// Leaves cancelled at its default; a test that wants to cancel sets that member itself.
STargetExistsAnswer Answer(int answer, bool useForAll = false, const QString &newName = {})
{
    STargetExistsAnswer a;
    a.answer = answer;
    a.useForAll = useForAll;
    a.newName = newName;
    return a;
}

class LibraryCopy : public testing::Test
{
protected:
    // Both folders exist before a test body runs, so a test can plant files on either side first.
    LibraryCopy()
        : m_source(m_dir.filePath(u"source"_s))
        , m_target(m_dir.filePath(u"target"_s))
    {
        QDir().mkpath(m_source);
        QDir().mkpath(m_target);
    }

    // An ASSERT leaves just the function it stands in, so a failed open ends this helper and
    // records the failure, but the calling test goes on.
    static void Write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // The marker keeps a file that cannot be opened apart from an empty one, which would also read
    // as an empty array.
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString Source(const QString &file) const { return m_source + u'/' + file; }
    QString Target(const QString &file) const { return m_target + u'/' + file; }

    // Runs a request for checklists from the fixture's source to its target. Names come without
    // extension, and m_results receives the file name each copied checklist got in the target.
    unsigned CopyChecklists(const QStringList &names, int options = 0)
    {
        SLibraryCopyRequest request;
        request.sourceFolder = m_source;
        request.targetFolder = m_target;
        request.sourceLocation = LibraryLocation::LIBRARY;
        request.targetLocation = LibraryLocation::BACKUP;
        request.checklists = names;
        request.options = options;
        request.ui = &m_ui;
        request.checklistResults = &m_results;
        return CopyLibraryFiles(request);
    }

    // Must stay declared before the two paths: members are initialised in declaration order, and
    // the paths are formed from this folder.
    QTemporaryDir m_dir;
    QString m_source;
    QString m_target;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScriptedCopyUi m_ui;
    QStringList m_results;
};

// One checklist copied in each situation the engine meets: what the target holds afterwards, the
// counts, and the error shown.
struct SCopyCase
{
    const char *label;
    bool targetExists;
    // Matters just where targetExists is set; rows without a target carry 0 and no question is
    // asked.
    int answer; // to the target-exists question
    bool readOnlyTarget;
    bool sameFile; // the target is a hard link to the source
    rlim_t sizeLimit; // RLIM_INFINITY, or a file size limit that makes the disk "full"
    const char *expectedTarget;
    // With a single checklist these are 1 and 0 or 0 and 1, whichever way the copy ends.
    int copied, skipped;
    bool errorShown;
};
// Found by GoogleTest through the argument type; without it a failing case would be printed as raw
// bytes instead of its label.
void PrintTo(const SCopyCase &c, std::ostream *os)
{
    *os << c.label;
}

// In disk_full the limit of 4 bytes is less than the 11 bytes of "new content", so the write fails
// and the old target must survive. In same_file_refused the target shows the new content without a
// copy, as both names lead to the same file.
const SCopyCase kCopyCases[] = {
    {"new", false, 0, false, false, RLIM_INFINITY, "new content", 1, 0, false},
    {"exists_replaced", true, STargetExistsAnswer::REPLACE, false, false, RLIM_INFINITY, "new content", 1, 0, false},
    {"exists_kept", true, STargetExistsAnswer::SKIP, false, false, RLIM_INFINITY, "old", 0, 1, false},
    {"read_only_target", true, STargetExistsAnswer::REPLACE, true, false, RLIM_INFINITY, "new content", 1, 0, false},
    {"same_file_refused", true, STargetExistsAnswer::REPLACE, false, true, RLIM_INFINITY, "new content", 0, 1, true},
    {"disk_full", true, STargetExistsAnswer::REPLACE, false, false, 4, "old", 0, 1, true},
};

class LibraryCopyCases : public LibraryCopy, public testing::WithParamInterface<SCopyCase> {};

TEST_P(LibraryCopyCases, LeavesTheTargetAsTheAnswerAndTheSystemAllow)
{
    const SCopyCase &c = GetParam();
    Write(Source(u"Plant.qvd"_s), "new content");
    // The hard link must come first and exclude the other branch: that row has targetExists set
    // too, and writing "old" through the linked name would overwrite the source.
    if (c.sameFile)
        ASSERT_EQ(::link(QFile::encodeName(Source(u"Plant.qvd"_s)).constData(),
                      QFile::encodeName(Target(u"Plant.qvd"_s)).constData()),
            0);
    else if (c.targetExists)
        Write(Target(u"Plant.qvd"_s), "old");
    // Done after the target is written, since the helper could not open a read-only file for
    // writing.
    if (c.readOnlyTarget)
        QFile::setPermissions(Target(u"Plant.qvd"_s), QFile::ReadOwner);
    if (c.targetExists)
        m_ui.answers.append(Answer(c.answer));
    // Answers the error message, if one comes. Rows that expect no error leave it in the queue.
    m_prompt->QueueAnswer(PromptButtons::IDIGNORE);

    // Declared outside the block so that the checks can read it after the file size limit has
    // ended.
    unsigned result = 0;
    {
        // The limit is set after the files are prepared and confined to this block, so that it
        // bears on the copy and not on the set-up or the checks.
        std::optional<CFileSizeLimit> limit;
        if (c.sizeLimit != RLIM_INFINITY)
            limit.emplace(c.sizeLimit);
        result = CopyChecklists({u"Plant"_s});
    }

    EXPECT_EQ(Read(Target(u"Plant.qvd"_s)), QByteArray(c.expectedTarget));
    // In each row the source must come through unchanged, the hard link included.
    EXPECT_EQ(Read(Source(u"Plant.qvd"_s)), QByteArray("new content"));
    EXPECT_EQ(LibraryCopyResult::Copied(result), c.copied);
    EXPECT_EQ(LibraryCopyResult::Skipped(result), c.skipped);
    EXPECT_TRUE(result & LibraryCopyResult::FINISHED);
    EXPECT_EQ(m_ui.asked.size(), c.targetExists ? 1 : 0);
    ASSERT_EQ(m_prompt->GetShown().size(), c.errorShown ? 1 : 0);
    if (c.errorShown) {
        EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(
            u"An error occurred while attempting to copy the dynamic checklist 'Plant':\n\n"_s));
        EXPECT_EQ(m_prompt->GetShown()[0].type & PromptButtons::MB_TYPEMASK, PromptButtons::MB_ABORTRETRYIGNORE);
    }
    // The temporary file of a failed copy is gone.
    EXPECT_EQ(QDir(m_target).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A skipped checklist still leaves an entry, an empty string, so the result list has one
    // element in either case.
    EXPECT_EQ(m_results, QStringList{c.copied ? u"Plant.qvd"_s : QString()});
}

// The label becomes part of the test name, so a new row needs a unique one made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LibraryCopyCases, testing::ValuesIn(kCopyCases), [](const auto &info) {
    return std::string(info.param.label);
});

TEST_F(LibraryCopy, TheSystemsReasonIsShownForAFullDisk)
{
    // 4096 bytes against a limit of 16 make the write itself fail, after the target side has been
    // started.
    Write(Source(u"Plant.qvd"_s), QByteArray(4096, 'x'));
    QString error;
    bool copied = false;
    {
        CFileSizeLimit limit(16);
        copied = CopyLibraryFile(Source(u"Plant.qvd"_s), Target(u"Plant.qvd"_s), &error);
    }
    // The comparison text comes from strerror for the same error number, so the test does not
    // depend on the language of the message.
    EXPECT_FALSE(copied);
    // The system's own words, in the language of the locale the test runs under.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
    // No target existed before, so a partly written one must not remain under the final name.
    EXPECT_FALSE(QFileInfo::exists(Target(u"Plant.qvd"_s)));
}

TEST_F(LibraryCopy, AChecklistPastTheLimitIsNotCopied)
{
    // Sparse: the test costs no disk. The copy counts what it reads, so a file that grew after the
    // engine looked at its size stops at the limit all the same.
    Write(Source(u"Huge.qvd"_s), "[General]\r\n");
    // Grows the file to 1 GiB, far past the 32 MB named in the message, without writing the data.
    ASSERT_TRUE(QFile::resize(Source(u"Huge.qvd"_s), qint64(1) << 30));
    QString error;
    EXPECT_FALSE(CopyLibraryFile(Source(u"Huge.qvd"_s), Target(u"Huge.qvd"_s), &error));
    EXPECT_EQ(error, u"It is larger than 32 MB."_s);
    // Hidden entries are included, so a temporary file left by the stopped copy would make this
    // fail.
    EXPECT_TRUE(QDir(m_target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(LibraryCopy, LinksAndOtherEntriesThatAreNoRegularFilesAreSkippedAndReported)
{
    // Anyone who may write a shared folder can put links and FIFOs there: a link would copy a file
    // from anywhere into the library, a FIFO would block the copy for good, and a link as the target
    // would have the copy write a file outside the folder.
    Write(m_dir.filePath(u"Outside.qvd"_s), "outside");
    ASSERT_TRUE(QFile::link(m_dir.filePath(u"Outside.qvd"_s), Source(u"Linked.qvd"_s)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Source(u"Pipe.qvd"_s)).constData(), 0600), 0);
    Write(Source(u"Plant.qvd"_s), "new");
    Write(m_dir.filePath(u"Victim.qvd"_s), "victim");
    // The file behind the target link is read-only, so that the test can tell whether clearing
    // that attribute went through the link.
    ASSERT_TRUE(QFile::setPermissions(m_dir.filePath(u"Victim.qvd"_s), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::link(m_dir.filePath(u"Victim.qvd"_s), Target(u"Plant.qvd"_s)));
    m_ui.answers.append(Answer(STargetExistsAnswer::REPLACE));

    // No message answer is queued here: links and pipes are reported in a box with just an OK
    // button, unlike the errors that offer abort, retry and ignore.
    const unsigned result = CopyChecklists({u"Linked"_s, u"Plant"_s, u"Pipe"_s});

    EXPECT_EQ(LibraryCopyResult::Copied(result), 1);
    EXPECT_EQ(LibraryCopyResult::Skipped(result), 2);
    // The skipped names keep the order of the request, with Plant between them missing because it
    // was copied.
    EXPECT_EQ(GetSkippedChecklists(), (QStringList{u"Linked"_s, u"Pipe"_s}));
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.endsWith(u"'Linked':\n\nIt is a symbolic link."_s))
        << m_prompt->GetShown()[0].text.toStdString();
    EXPECT_TRUE(m_prompt->GetShown()[1].text.endsWith(u"'Pipe':\n\nIt is not a regular file."_s))
        << m_prompt->GetShown()[1].text.toStdString();
    EXPECT_EQ(m_prompt->GetShown()[0].type, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
    EXPECT_FALSE(QFileInfo::exists(Target(u"Linked.qvd"_s)));
    EXPECT_FALSE(QFileInfo::exists(Target(u"Pipe.qvd"_s)));
    EXPECT_EQ(Read(m_dir.filePath(u"Victim.qvd"_s)), "victim");
    EXPECT_EQ(QFile::permissions(m_dir.filePath(u"Victim.qvd"_s)) & QFileDevice::WriteOwner, 0);
    // The link itself was replaced by a regular file; the file it pointed to kept both its content
    // and its permissions.
    EXPECT_FALSE(QFileInfo(Target(u"Plant.qvd"_s)).isSymLink());
    EXPECT_EQ(Read(Target(u"Plant.qvd"_s)), "new");
}

TEST_F(LibraryCopy, NamesThatAreNotPlainFileNamesAreRefused)
{
    // Lies where "../Secret" would lead from the source folder, so the refusal is due to the name
    // and not to a missing file.
    Write(m_dir.filePath(u"Secret.qvd"_s), "outside");
    Write(Source(u".hidden.qvd"_s), "hidden");
    Write(Target(u"..qvd"_s), "kept");
    for (int k = 0; k < 3; ++k)
        m_prompt->QueueAnswer(PromptButtons::IDIGNORE);

    // The second name climbs out with backslashes, which are ordinary characters in a file name on
    // Linux but count as separators here.
    const unsigned result = CopyChecklists({u"../Secret"_s, u"a\\..\\..\\Secret"_s, u".hidden"_s});

    EXPECT_EQ(LibraryCopyResult::Copied(result), 0);
    EXPECT_EQ(LibraryCopyResult::Skipped(result), 3);
    EXPECT_EQ(m_prompt->GetShown().size(), 3);
    // The file planted beforehand must be the sole entry, hidden ones included, so none of the
    // three names left anything in the target.
    EXPECT_EQ(QDir(m_target).entryList(QDir::Files | QDir::Hidden), QStringList{u"..qvd"_s});
    EXPECT_EQ(GetSkippedChecklists(), (QStringList{u"../Secret"_s, u"a\\..\\..\\Secret"_s, u".hidden"_s}));
}

TEST_F(LibraryCopy, AnotherNameFromTheDialogMustBePlainToo)
{
    Write(Source(u"Plant.qvd"_s), "new");
    Write(Target(u"Plant.qvd"_s), "old");
    m_ui.answers.append(Answer(STargetExistsAnswer::OTHER_NAME, false, u"../Escaped"_s));
    m_prompt->QueueAnswer(PromptButtons::IDIGNORE);
    CopyChecklists({u"Plant"_s});
    // From the target folder "../Escaped" leads to the folder above it, which is why the check
    // looks there.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"Escaped.qvd"_s)));

    m_ui.answers.append(Answer(STargetExistsAnswer::OTHER_NAME, false, u"Plant-1"_s));
    CopyChecklists({u"Plant"_s});
    EXPECT_EQ(Read(Target(u"Plant-1.qvd"_s)), "new");
    // Just the second run's name is in the list, so entries of an earlier run do not pile up when
    // the same list is passed again.
    EXPECT_EQ(m_results, QStringList{u"Plant-1.qvd"_s});
}

TEST_F(LibraryCopy, ARiskSystemTakesItsPictureAlongAsAnOtherFile)
{
    Write(Source(u"Plant.rmd"_s), "system");
    Write(Source(u"Plant.png"_s), "picture");
    SLibraryCopyRequest request;
    request.sourceFolder = m_source;
    // Neither of the two levels exists yet; the copy has to make both.
    request.targetFolder = m_target + u"/deeper/still"_s;
    request.riskSystems = {u"Plant"_s};
    request.ui = &m_ui;
    const unsigned result = CopyLibraryFiles(request);
    // The picture is not part of the request. It is found by its matching base name and counted as
    // a file of its own: one system plus one other file gives 2.
    EXPECT_EQ(LibraryCopyResult::Copied(result), 2);
    EXPECT_EQ(Read(m_target + u"/deeper/still/Plant.png"_s), "picture");
    EXPECT_EQ(m_ui.messages.last(), u"0 dynamic checklists, 1 risk scoring systems and 1 other files processed"_s);
    EXPECT_EQ(m_ui.titles.last(), u"Operation completed successfully"_s);
}

TEST_F(LibraryCopy, SkipAllStillClearsTheReadOnlyAttribute)
{
    Write(Source(u"Plant.qvd"_s), "new");
    Write(Target(u"Plant.qvd"_s), "old");
    QFile::setPermissions(Target(u"Plant.qvd"_s), QFile::ReadOwner);
    // The option decides in place of the dialog, so no question is recorded, the content stays and
    // the file counts as skipped. The write permission is still added.
    const unsigned result = CopyChecklists({u"Plant"_s}, LibraryCopyOptions::SKIP_ALL);
    EXPECT_EQ(LibraryCopyResult::Skipped(result), 1);
    EXPECT_TRUE(m_ui.asked.isEmpty());
    EXPECT_EQ(Read(Target(u"Plant.qvd"_s)), "old");
    EXPECT_TRUE(QFile::permissions(Target(u"Plant.qvd"_s)) & QFile::WriteOwner);
}

TEST_F(LibraryCopy, ARememberedReplaceStopsAtALockedChecklist)
{
    // The three targets must exist before the run, otherwise there would be no question whose
    // answer could be remembered.
    for (const QString name : {u"A"_s, u"B"_s, u"C"_s}) {
        Write(Source(name + u".qvd"_s), "new");
        Write(Target(name + u".qvd"_s), "[General]\r\n");
    }
    const QString password = u"SECRET"_s;
    // Locks just the middle file, so the run meets the lock after the replace has been remembered
    // for all.
    ASSERT_TRUE(WriteLibraryFileSecurity(Target(u"B.qvd"_s), true, &password));
    // A uses the first answer, which then holds for the rest. B is locked and asks again, taking
    // the Skip. C is replaced with no question, so the answer given for B did not displace the
    // remembered one.
    m_ui.answers = {Answer(STargetExistsAnswer::REPLACE, true), Answer(STargetExistsAnswer::SKIP)};

    const unsigned result = CopyChecklists({u"A"_s, u"B"_s, u"C"_s});

    ASSERT_EQ(m_ui.asked.size(), 2);
    EXPECT_EQ(m_ui.asked[1].name, u"B"_s);
    EXPECT_EQ(Read(Target(u"A.qvd"_s)), "new");
    // Locking changed the file, so it no longer equals what was first written; the check is just
    // that the source did not replace it.
    EXPECT_NE(Read(Target(u"B.qvd"_s)), "new");
    EXPECT_EQ(Read(Target(u"C.qvd"_s)), "new");
    EXPECT_EQ(LibraryCopyResult::Copied(result), 2);
    EXPECT_EQ(LibraryCopyResult::Skipped(result), 1);
}

TEST_F(LibraryCopy, CancelAndAbortStopTheCopyKeepingTheCounts)
{
    for (const QString name : {u"A"_s, u"B"_s, u"C"_s})
        Write(Source(name + u".qvd"_s), "new");
    // Just B has a target: A is copied without a question, B asks and is cancelled, and C is never
    // reached. That gives one copied file.
    Write(Target(u"B.qvd"_s), "old");
    STargetExistsAnswer cancel;
    cancel.cancelled = true;
    m_ui.answers = {cancel};
    unsigned result = CopyChecklists({u"A"_s, u"B"_s, u"C"_s});
    EXPECT_TRUE(result & LibraryCopyResult::CANCELLED);
    EXPECT_FALSE(result & LibraryCopyResult::FINISHED);
    EXPECT_EQ(LibraryCopyResult::Copied(result), 1);
    EXPECT_FALSE(QFileInfo::exists(Target(u"C.qvd"_s)));

    // Abort in the error message of a missing source, after a retry.
    m_prompt->QueueAnswer(PromptButtons::IDRETRY);
    m_prompt->QueueAnswer(PromptButtons::IDABORT);
    result = CopyChecklists({u"Missing"_s, u"C"_s});
    EXPECT_EQ(m_prompt->GetShown().size(), 2);
    // Equality with the bare flag also proves that both counts are zero and that the finished flag
    // is not set.
    EXPECT_EQ(result, LibraryCopyResult::CANCELLED);
    EXPECT_FALSE(QFileInfo::exists(Target(u"C.qvd"_s)));
}

TEST_F(LibraryCopy, ATargetFolderThatCannotBeMadeStopsEverything)
{
    Write(Source(u"A.qvd"_s), "new");
    Write(m_dir.filePath(u"file"_s), "a file, not a folder");
    SLibraryCopyRequest request;
    request.sourceFolder = m_source;
    // The path runs through a regular file, so the system refuses to make the folder with ENOTDIR.
    request.targetFolder = m_dir.filePath(u"file/below"_s);
    request.checklists = {u"A"_s};
    // The result is this one value with no counts: the run ends before it looks at checklist A.
    EXPECT_EQ(CopyLibraryFiles(request), LibraryCopyResult::NO_TARGET_FOLDER);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(
        u"An error occurred while attempting to create the target folder:\n\n"_s
        + QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << m_prompt->GetShown()[0].text.toStdString();
}

} // namespace
