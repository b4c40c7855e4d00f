/*
 * Drives an analysis document through creating, saving, opening, attaching files and refusing bad
 * input, with real files in a temporary folder. Dialogs, prompts and document services are
 * scripted: a test queues the answers first, runs the document or its manager, then checks the
 * recorded requests, the bytes on disk and the document's state. The modified state is judged by a
 * checksum over the content, so many tests end by asking whether the document counts as changed.
 * Failure tests compare the file's bytes before and after, since a refused open or save must leave
 * the disk as it was.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/document/ChecksumFile.h"
#include "core/document/DocumentPrompts.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QLXDocTemplate.h"
#include "core/document/QuillestraDoc.h"
#include "core/document/QuillestraDocChecklistSync.h"
#include "core/document/QuillestraDocServices.h"
#include "core/document/SummaryInfo.h"
#include "core/records/DeletedItem.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/storage/StorageFile.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/platform/storage/IndependentReader.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// A file that cannot be opened reads as empty, so comparing with expected non-empty content also
// fails when the file is missing.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing truncates, so an existing file is replaced whole. Tests also use this to
// change an attachment's temporary copy the way another program would.
void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Document services whose Word connection and checklist dialogs a test scripts.
class CScriptedDocumentServices final : public IDocumentServices
{
public:
    // Installs itself on construction and puts the former services back on destruction, so a test
    // cannot leave its script behind for the next one.
    CScriptedDocumentServices()
        : m_previous(InstallDocumentServices(this))
    {
    }
    ~CScriptedDocumentServices() override { InstallDocumentServices(m_previous); }

    bool IsWordConnected() override { return wordConnected; }
    void SetCurrentRiskModel(CRiskModelBase *, bool, int) override { }
    void LoadActiveChecklist(int) override { }
    bool IsChecklistInLibrary(const QString &name) override { return library.contains(name, Qt::CaseInsensitive); }
    // Notes which dialog was asked for and returns the prepared answer, so a test can check both
    // that a question came and which one it was.
    SChecklistChoice AskChecklist(int dialogId, const QString &, const QString &) override
    {
        dialogs.append(dialogId);
        return answer;
    }
    // Counts the question even when the prepared answer is no, which lets a test tell a declined
    // save from one that never asked.
    bool ConfirmFileUpdate() override
    {
        ++confirmations;
        return confirm;
    }

    bool wordConnected = false;
    QStringList library;
    SChecklistChoice answer;
    QList<int> dialogs;
    bool confirm = true;
    int confirmations = 0;

private:
    // Kept only to be reinstalled; this class does not delete it.
    IDocumentServices *m_previous;
};

// The manager is declared last and so destroyed first, while the scripted services, dialogs,
// prompts, settings and the temporary folder its documents may use still exist. Keep that order
// when adding members.
class QuillestraDocTest : public testing::Test
{
protected:
    QuillestraDocTest()
    {
        m_manager.AddDocTemplate(std::make_unique<CQLXDocTemplate>([] { return std::make_unique<CQuillestraDoc>(); }));
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    CDocTemplate &Template() { return *m_manager.GetTemplates().front(); }

    // A new analysis named name, as the new-analysis wizard leaves it.
    CQuillestraDoc *NewAnalysis(const QString &name)
    {
        // The manager works with one document object: opening a file later through it hands back
        // this same pointer, as several tests check. The cast holds because the template's factory
        // makes this class.
        auto *doc = static_cast<CQuillestraDoc *>(m_manager.OnFileNew());
        EXPECT_NE(doc, nullptr);
        auto root = std::make_unique<CProductAnalysisInfo>();
        root->SetName(name);
        doc->SetAnalysisInfo(std::move(root));
        doc->ResetToUntitled();
        return doc;
    }

    QString MakeFile(const QString &name, const QByteArray &data)
    {
        const QString path = Path(name);
        WriteFile(path, data);
        return path;
    }

    QTemporaryDir m_dir;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedScriptedDocViewUi m_ui;
    CScriptedDocumentServices m_services;
    CQLXDocManager m_manager;
};

} // namespace

TEST_F(QuillestraDocTest, NewSaveOpenIsNotModifiedAndAnUndoneEditIsNoChange)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press line"_s);
    // A new analysis counts as modified before its first save, although nobody edited it after it
    // was set.
    EXPECT_TRUE(doc->IsModified());
    const QString path = Path(u"press.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();

    // A document on the stack stands apart from the manager's own, so what it shows can only have
    // come from the file.
    CQuillestraDoc reopened;
    reopened.SetDocTemplate(&Template());
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_NE(reopened.GetAnalysisInfo(), nullptr);
    EXPECT_EQ(reopened.GetAnalysisInfo()->GetName(), u"Press line"_s);
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.GetOlderSchemaCount(), 0);

    reopened.GetAnalysisInfo()->SetName(u"Saw"_s);
    EXPECT_TRUE(reopened.IsModified());
    // Putting the old name back makes the document unmodified again, so the state follows from
    // comparing content and not from remembering that an edit took place.
    reopened.GetAnalysisInfo()->SetName(u"Press line"_s);
    EXPECT_FALSE(reopened.IsModified());
}

TEST_F(QuillestraDocTest, AHiddenOpenIsUnmodifiedAndAWindowedOpenStillTracksChanges)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press line"_s);
    const QString path = Path(u"press.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));
    doc->OnCloseDocument();

    auto &documentTemplate = static_cast<CQLXDocTemplate &>(Template());
    // The template carries the visibility choice and serves both documents here, so it must be
    // switched back before the windowed open.
    documentTemplate.SetMakeVisible(false);
    CQuillestraDoc hidden;
    hidden.SetDocTemplate(&documentTemplate);
    ASSERT_TRUE(hidden.OnOpenDocument(path));
    EXPECT_FALSE(hidden.IsModified());
    // No content differs from the file, so here the flag alone makes the hidden document modified.
    hidden.SetModifiedFlag(true);
    EXPECT_TRUE(hidden.IsModified());

    documentTemplate.SetMakeVisible(true);
    CQuillestraDoc windowed;
    windowed.SetDocTemplate(&documentTemplate);
    ASSERT_TRUE(windowed.OnOpenDocument(path));
    EXPECT_FALSE(windowed.IsModified());
    windowed.GetAnalysisInfo()->SetName(u"Saw"_s);
    EXPECT_TRUE(windowed.IsModified());
}

TEST_F(QuillestraDocTest, ASaveThatRewritesRecordsLeavesTheDocumentUnmodified)
{
    // Storing a hazard drops the values of an earlier edition and writes its status date into its
    // bag; the content saved is the content the checksum sees afterwards.
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    auto *user = doc->GetAnalysisInfo()->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    auto *task = user->AddChild(std::make_unique<CTaskInfo>(u"Setup"_s, 0), false);
    auto hazard = std::make_unique<CHazardInfo>(u"Crushing"_s, u"Closing die"_s, u"Mechanical"_s, 0);
    hazard->SetString(u"CHazardInfoOrlexComments"_s, u"from an earlier edition"_s);
    hazard->m_status = CHazardInfo::STATUS_COMPLETE;
    hazard->m_statusDate = 45000;
    task->AddChild(std::move(hazard), false);
    ASSERT_TRUE(doc->DoSave(Path(u"rewritten.qlx"_s)));
    EXPECT_FALSE(doc->IsModified());
    // The second save starts from records the first one has already rewritten, and it too must end
    // with content and checksum in agreement.
    ASSERT_TRUE(doc->DoSave(Path(u"rewritten.qlx"_s)));
    EXPECT_FALSE(doc->IsModified());
}

// The change checksum is the CRC-32 of exactly the bytes a save stores as "Contents", also for an
// analysis large enough that its bytes are folded in several blocks.
TEST_F(QuillestraDocTest, ChecksumIsTheCrcOfTheStoredContents)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    auto *user = doc->GetAnalysisInfo()->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    // 40 tasks with 300 hazards each make 12,000 hazards, and the measures text lengthens every
    // one of them.
    for (int t = 0; t < 40; ++t) {
        auto *task = user->AddChild(std::make_unique<CTaskInfo>(u"Task %1"_s.arg(t), 0), false);
        for (int h = 0; h < 300; ++h) {
            auto hazard =
                std::make_unique<CHazardInfo>(u"Hazard %1"_s.arg(h), u"Cause %1"_s.arg(t * h), u"Mechanical"_s, 0);
            hazard->m_measures = u"Guard, interlock and training for task %1"_s.arg(t);
            task->AddChild(std::move(hazard), false);
        }
    }
    const QString path = Path(u"large.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));
    CStorage root;
    ASSERT_TRUE(ReadCompoundFile(path, root));
    const QByteArray contents = *root.GetStream(u"Contents"_s);
    // 2 << 20 is 2,097,152 bytes, which 12,000 hazards reach at about 175 bytes each. The check
    // stops the test if its data ever becomes too small to exercise the folding in blocks.
    ASSERT_GT(contents.size(), 2 << 20);

    int length = 0;
    // The expected value runs over the whole stream in one call from a start value of 0, so the
    // document's folding in blocks must give the same result as a single pass.
    EXPECT_EQ(doc->ComputeChecksum(&length), CChecksumFile::Update(0, contents.constData(), contents.size()));
    EXPECT_EQ(length, contents.size());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(QuillestraDocTest, EmptyDocumentIsNeverModified)
{
    CQuillestraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // No analysis has been set, so there is nothing to save and even the explicit flag is ignored,
    // unlike in a hidden document that holds an analysis.
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(QuillestraDocTest, FileSaveOfANeverSavedDocumentAsksForAName)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    // With no file name scripted the dialog counts as cancelled, and the save reports false
    // without having written anything.
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(m_ui.requests.size(), 1);
    EXPECT_FALSE(m_ui.requests[0].open);
    EXPECT_EQ(m_ui.requests[0].titleId, 61441u);
    EXPECT_EQ(m_ui.requests[0].fileName, u"Untitled.qlx"_s);

    m_ui.fileNames = {Path(u"named.qlx"_s)};
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->GetPathName(), Path(u"named.qlx"_s));
    EXPECT_TRUE(QFile::exists(Path(u"named.qlx"_s)));

    // A file made read-only is not overwritten: File Save asks for a new name.
    QFile::setPermissions(Path(u"named.qlx"_s), QFileDevice::ReadOwner);
    EXPECT_FALSE(doc->DoFileSave());
    // The third request proves that the name was asked for again, although the document already
    // had a path.
    EXPECT_EQ(m_ui.requests.size(), 3);
    QFile::setPermissions(Path(u"named.qlx"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(QuillestraDocTest, AttachmentsTravelWithTheAnalysisAndAreReadByAnIndependentReader)
{
    // 2 MiB and 5 bytes, so the size is no multiple of a power-of-two block. The pattern repeats
    // every 253 bytes, an odd length, so neighbouring blocks differ and a swapped or repeated one
    // would show.
    QByteArray large(2 * 1024 * 1024 + 5, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 253);
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    // The last argument marks the attachment, which the reopened document must still report for
    // index 0.
    ASSERT_TRUE(doc->AddAttachment(MakeFile(u"form.doc"_s, "form"), true, {}, true));
    ASSERT_TRUE(doc->AddAttachment(MakeFile(u"big.bin"_s, large), true, {}, false));
    const QString path = Path(u"attached.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));
    doc->OnCloseDocument();

    CQuillestraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.GetAttachmentCount(), 2);
    EXPECT_TRUE(reopened.IsAttachmentMarked(0));
    EXPECT_EQ(ReadFile(reopened.GetAttachmentTempPath(1)), large);
    // The 4 bytes of "form" and 2,097,157 of the large file give 2,097,161.
    EXPECT_EQ(reopened.GetAttachmentsTotalSize(), quint32(4 + large.size()));
    EXPECT_EQ(reopened.GetSummaryInfo()->GetText(CSummaryInfo::PID_TITLE), u"Press"_s);

    // An edit made to the copy in another program is a change the next save stores.
    EXPECT_FALSE(reopened.IsModified());
    // The document is not told of this write. It can notice the change only by looking at the
    // temporary copy when asked whether it is modified.
    WriteFile(reopened.GetAttachmentTempPath(0), "edited form");
    EXPECT_TRUE(reopened.IsModified());
    ASSERT_TRUE(reopened.DoSave(path));
    EXPECT_FALSE(reopened.IsModified());
    reopened.OnCloseDocument();

    // The checks above need no outside tool and have already run; only the independent reading is
    // skipped.
    if (!HasOlefile())
        GTEST_SKIP() << "python3-olefile is not installed";
    const QJsonObject result = ReadWithOlefile(path);
    const QJsonObject streams = result[u"streams"_s].toObject();
    ASSERT_FALSE(streams.isEmpty()) << result[u"error"_s].toString().toStdString();
    EXPECT_TRUE(streams.contains(u"Contents"_s));
    // Attachments are stored as FILE0, FILE1 and so on by index. The hash is that of the edited
    // text, so the second save replaced the stored content.
    EXPECT_EQ(streams[u"FileAttachments/FILE0"_s].toObject()[u"sha1"_s].toString(),
        QString::fromLatin1(QCryptographicHash::hash("edited form", QCryptographicHash::Sha1).toHex()));
    EXPECT_EQ(streams[u"FileAttachments/FILE1"_s].toObject()[u"size"_s].toInteger(), large.size());
    EXPECT_EQ(result[u"metadata"_s].toObject()[u"title"_s].toString(), u"Press"_s);
}

TEST_F(QuillestraDocTest, ASaveThatFailsHalfWayLeavesTheOldFileIntact)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    ASSERT_TRUE(doc->AddAttachment(MakeFile(u"a.txt"_s, "A"), true, {}, false));
    const QString path = Path(u"intact.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));
    // Taken after a good save, as the exact bytes that the failed save must leave in place.
    const QByteArray before = ReadFile(path);

    doc->GetAnalysisInfo()->SetName(u"Changed"_s);
    // An attachment added since the last save whose copy is gone cannot be stored (one saved before
    // would keep its stored content).
    ASSERT_TRUE(doc->AddAttachment(MakeFile(u"b.txt"_s, "B"), true, {}, false));
    // Index 1 is b.txt, just added and stored nowhere else, so the save must fail while it is
    // gathering the attachments.
    QFile::remove(doc->GetAttachmentTempPath(1));
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(m_ui.saveFailures, QStringList({path}));

    // A failed Save As leaves the chosen file as it was, and creates none where there was none.
    const QString other = MakeFile(u"other.qlx"_s, "someone else's file");
    // DoSave is given the target path directly here, so a failing save must spare a file the
    // document never opened as well as its own.
    EXPECT_FALSE(doc->DoSave(other));
    EXPECT_EQ(ReadFile(other), "someone else's file");
    EXPECT_FALSE(doc->DoSave(Path(u"new.qlx"_s)));
    EXPECT_FALSE(QFile::exists(Path(u"new.qlx"_s)));
}

TEST_F(QuillestraDocTest, DamagedFileGivesAnErrorAndNeverOverwritesTheOpenFile)
{
    CQuillestraDoc *doc = NewAnalysis(u"Current"_s);
    ASSERT_TRUE(doc->AddAttachment(MakeFile(u"a.txt"_s, "A"), true, {}, false));
    const QString current = Path(u"current.qlx"_s);
    ASSERT_TRUE(doc->DoSave(current));
    const QByteArray saved = ReadFile(current);

    // A compound file cut in half cannot be read at all: the open analysis stays as it was.
    const QString truncated = MakeFile(u"truncated.qlx"_s, saved.left(saved.size() / 2));
    EXPECT_EQ(m_manager.OpenDocumentFile(truncated), nullptr);
    EXPECT_EQ(m_ui.openFailures, QStringList({truncated}));
    EXPECT_EQ(doc->GetPathName(), current);
    EXPECT_EQ(doc->GetAnalysisInfo()->GetName(), u"Current"_s);
    // The attachment's temporary copy survives too, so the refused open has not begun to clear the
    // current document.
    EXPECT_EQ(ReadFile(doc->GetAttachmentTempPath(0)), "A");

    // A flat file whose archive ends inside the root record fails once the load has begun: the
    // document becomes a new one, so nothing half read can be saved over the previous file.
    const QByteArray flat = StoreBytes([](CArchive &ar) {
        CProductAnalysisInfo root;
        ar.WriteObject(&root);
    });
    // Six bytes come before the 20 letters of the class name, so the class record takes 26 bytes.
    // The cut at 30 leaves 4 bytes of the root's own data: enough to start reading the object, too
    // few to finish it.
    const qsizetype classRecord = 6 + qsizetype(std::strlen("CProductAnalysisInfo"));
    const QString shortFlat = MakeFile(u"short.qlx"_s, flat.left(classRecord + 4));
    EXPECT_EQ(m_manager.OpenDocumentFile(shortFlat), nullptr);
    EXPECT_EQ(m_ui.openFailures.size(), 2);
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_EQ(doc->GetAnalysisInfo(), nullptr);
    // With the path cleared, File Save has to ask for a name, and none is scripted. Had the old
    // path stayed, this call would have written to current.qlx.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(current), saved);
}

TEST_F(QuillestraDocTest, ReadOnlyCopySavedUnderANewNameIsThatFile)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    const QString shared = Path(u"shared.qlx"_s);
    ASSERT_TRUE(doc->DoSave(shared));
    // Moves the manager's document off shared.qlx, so the open below reads the file from disk
    // again, now with the write permission gone.
    ASSERT_NE(m_manager.OnFileNew(), nullptr);
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner));
    const QByteArray before = ReadFile(shared);

    // Answers the question that opening a read-only file brings up; yes opens it as a copy.
    m_prompt->QueueAnswer(IDYES);
    ASSERT_EQ(m_manager.OpenDocumentFile(shared), doc);
    ASSERT_TRUE(doc->IsReadOnlyCopy());
    const QString copy = Path(u"copy.qlx"_s);
    // Only one name is scripted and the request count must stay at 1, so the later save has to use
    // the path that this one set.
    m_ui.fileNames = {copy};
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(m_ui.requests.size(), 1);
    EXPECT_EQ(doc->GetPathName(), copy);

    // Every later File Save writes the new file without asking for a name again.
    doc->GetAnalysisInfo()->SetName(u"Press 2"_s);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(m_ui.requests.size(), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadFile(shared), before);
    QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(QuillestraDocTest, WordStillAttachedCanCancelTheSave)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    m_services.wordConnected = true;
    m_prompt->QueueAnswer(IDCANCEL);
    EXPECT_FALSE(doc->DoSave(Path(u"word.qlx"_s)));
    // No file exists after the cancel, so the question comes before anything is written.
    EXPECT_FALSE(QFile::exists(Path(u"word.qlx"_s)));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"Microsoft Word was used"_s));
}

TEST_F(QuillestraDocTest, OldFlatFileOpensAfterTheQuestionAndTheFirstSaveConfirms)
{
    // A flat file is the bare archive: the root, then the deleted items.
    const QByteArray flat = StoreBytes([](CArchive &ar) {
        CProductAnalysisInfo root;
        root.SetName(u"Old press"_s);
        ar.WriteObject(&root);
        CDeletedItemList().Serialize(ar);
    });
    const QString path = MakeFile(u"old.qlx"_s, flat);
    m_prompt->SetVisibleMainWindow(true);

    CQuillestraDoc *doc = NewAnalysis(u"Current"_s);
    ASSERT_TRUE(doc->DoSave(Path(u"current.qlx"_s)));
    // The first attempt is cancelled, and both the open analysis and its path must survive it.
    // Only the second attempt replaces them.
    m_prompt->QueueAnswer(IDCANCEL);
    EXPECT_EQ(m_manager.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(doc->GetAnalysisInfo()->GetName(), u"Current"_s);
    EXPECT_EQ(doc->GetPathName(), Path(u"current.qlx"_s));

    m_prompt->QueueAnswer(IDOK);
    ASSERT_EQ(m_manager.OpenDocumentFile(path), doc);
    EXPECT_EQ(doc->GetAnalysisInfo()->GetName(), u"Old press"_s);
    EXPECT_EQ(doc->GetAttachmentCount(), 0);
    // An analysis saved in the current form reopens with a count of 0, a flat one with more. The
    // confirmed save below brings the count back to 0, and the save after it no longer asks.
    EXPECT_GT(doc->GetOlderSchemaCount(), 0);

    // Declining leaves the flat file byte for byte as it was. That question and the accepted one
    // make 2 confirmations, and the last save must add none.
    m_services.confirm = false;
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), flat);
    m_services.confirm = true;
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(m_services.confirmations, 2);
    // The path is unchanged, but the file behind it is now a compound file instead of a bare
    // archive.
    EXPECT_TRUE(IsStorageFile(path));
    EXPECT_EQ(doc->GetOlderSchemaCount(), 0);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(m_services.confirmations, 2);
}

// Only an old flat analysis is offered conversion. A file that is none, or cannot be read, is refused
// at once with its reason, and the open analysis stays.
TEST_F(QuillestraDocTest, FileThatIsNoAnalysisIsRefusedWithoutTheConversionQuestion)
{
    CDocumentPrompts prompts;
    // The scripted dialogs only note that an open failed. The real prompts are installed here so
    // that the message text reaches the scripted prompt and can be compared.
    IDocViewUi *const scripted = InstallDocViewUi(&prompts);
    // Declared after prompts and therefore run before prompts is destroyed, so the installed
    // pointer never refers to a dead object, even when an assertion leaves the test early.
    const auto restore = qScopeGuard([scripted] { InstallDocViewUi(scripted); });
    m_prompt->SetVisibleMainWindow(true);
    CQuillestraDoc *doc = NewAnalysis(u"Current"_s);
    ASSERT_TRUE(doc->DoSave(Path(u"current.qlx"_s)));

    // An archive of records whose first object is not an analysis.
    const QByteArray user = StoreBytes([](CArchive &ar) {
        CUserInfo operatorUser(u"Operator"_s, 0);
        ar.WriteObject(&operatorUser);
    });
    const QString fifo = Path(u"fifo.qlx"_s);
    // Opening a pipe for reading normally blocks until a writer appears, so the file type must be
    // checked before the open or this case would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder.qlx"_s));
    const struct
    {
        const char *label;
        QString path;
        QString reason;
    } cases[] = {
        {"text", MakeFile(u"notes.qlx"_s, "not an analysis\n"), Path(u"notes.qlx"_s) + u" is not an analysis file."_s},
        {"empty", MakeFile(u"empty.qlx"_s, {}), Path(u"empty.qlx"_s) + u" is not an analysis file."_s},
        {"other records", MakeFile(u"user.qlx"_s, user), Path(u"user.qlx"_s) + u" is not an analysis file."_s},
        // Other programs' files that start with two zero bytes, as an old flat archive with no root would.
        {"video",
            MakeFile(u"clip.qlx"_s,
                QByteArray("\0\0\0\x18"
                           "ftypmp42\0\0\0\0isommp42",
                    24)),
            Path(u"clip.qlx"_s) + u" is not an analysis file."_s},
        {"icon",
            MakeFile(u"icon.qlx"_s, QByteArray("\0\0\x01\0\x01\0\x10\x10\0\0\x01\0\x20\0", 14)),
            Path(u"icon.qlx"_s) + u" is not an analysis file."_s},
        {"fifo", fifo, fifo + u": not a regular file"_s},
        {"folder", Path(u"folder.qlx"_s), Path(u"folder.qlx"_s) + u": not a regular file"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The list of shown prompts grows over the cases. Exactly one more for each file means the
        // refusal came alone, with no conversion question before it.
        const qsizetype shown = m_prompt->GetShown().size();
        EXPECT_EQ(m_manager.OpenDocumentFile(c.path), nullptr);
        ASSERT_EQ(m_prompt->GetShown().size(), shown + 1);
        EXPECT_EQ(m_prompt->GetShown().last().text, u"Failed to open document.\n\n"_s + c.reason);
        EXPECT_EQ(doc->GetPathName(), Path(u"current.qlx"_s));
        ASSERT_NE(doc->GetAnalysisInfo(), nullptr);
        EXPECT_EQ(doc->GetAnalysisInfo()->GetName(), u"Current"_s);
    }
}

TEST_F(QuillestraDocTest, NewerSchemaIsRefusedWithNothingChangedOnDisk)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    const QString path = Path(u"newer.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));

    // Raise the stored schema of the root's class beyond what this program knows.
    CStorage root;
    ASSERT_TRUE(ReadCompoundFile(path, root));
    // A copy of the stream is altered and then written back, so the rest of the compound file
    // keeps what the save stored.
    QByteArray contents = *root.GetStream(u"Contents"_s);
    // The first occurrence is the root's class record, which holds a 2-byte tag, a 2-byte schema,
    // a 2-byte name length and then the name. The schema's low byte therefore lies 4 bytes before
    // the name.
    const qsizetype name = contents.indexOf("CProductAnalysisInfo");
    ASSERT_GT(name, 4);
    contents[name - 4] = char(0x7F);
    root.WriteStream(u"Contents"_s, contents);
    ASSERT_TRUE(WriteCompoundFile(root, path));
    // Read after the schema was raised, so the last comparison shows that the refused open wrote
    // nothing to the file.
    const QByteArray before = ReadFile(path);

    m_prompt->SetVisibleMainWindow(true);
    doc->OnCloseDocument();
    CQuillestraDoc refused;
    refused.SetDocTemplate(&Template());
    EXPECT_FALSE(refused.OnOpenDocument(path));
    ASSERT_FALSE(m_prompt->GetShown().isEmpty());
    EXPECT_TRUE(m_prompt->GetShown().back().text.startsWith(u"This document cannot be opened"_s));
    EXPECT_EQ(refused.GetAnalysisInfo(), nullptr);
    // An empty path keeps a later File Save from reaching the file that was refused.
    EXPECT_TRUE(refused.GetPathName().isEmpty());
    refused.OnCloseDocument();
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(QuillestraDocTest, HiddenPostAssessmentDataIsShownForTheDocumentWhenTheUserAgrees)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    CQVInfo *user = doc->GetAnalysisInfo()->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
    auto *hazard = static_cast<CHazardInfo *>(
        task->AddChild(std::make_unique<CHazardInfo>(u"Crush"_s, QString(), u"Mechanical"_s, 0), false));
    // The value 0 already counts as post-assessment data: reopening the file brings up the
    // question on its account.
    hazard->m_finalLevels[2] = 0;
    const QString path = Path(u"final.qlx"_s);
    ASSERT_TRUE(doc->DoSave(path));
    doc->OnCloseDocument();

    const int hidden = 0;
    // Stores 0 in setting 23, which keeps this data hidden. A yes below lifts the value to 1 for
    // the open document without touching what is stored.
    m_settings.Store().SetValue(23, &hidden, nullptr);
    m_prompt->SetVisibleMainWindow(true);
    // No comes first and must leave the setting at 0. Yes comes last, so the new document
    // afterwards has a changed view to forget.
    for (const int answer : {IDNO, IDYES}) {
        CQuillestraDoc reopened;
        m_prompt->QueueAnswer(answer);
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        EXPECT_EQ(m_settings.Store().GetNumber(23), answer == IDYES ? 1 : 0);
    }
    // Only this document's view changed; a new document forgets it.
    CQuillestraDoc fresh;
    ASSERT_TRUE(fresh.OnNewDocument());
    EXPECT_EQ(m_settings.Store().GetNumber(23), 0);
}

TEST_F(QuillestraDocTest, PictureNumbersSkipTakenNamesComparedExactly)
{
    CQuillestraDoc *doc = NewAnalysis(u"Press"_s);
    const QString photo = MakeFile(u"photo.jpg"_s, "jpeg");
    // The same photo is added three times; the third argument gives each attachment its own name,
    // which is what the numbering looks at.
    doc->AddAttachment(photo, true, doc->GetPictureName(1), false);
    doc->AddAttachment(photo, true, doc->GetPictureName(3), false);
    doc->AddAttachment(photo, true, u"__QUILLESTRA_PIC2.JPG"_s, false);
    EXPECT_EQ(doc->GetPictureName(7), u"__quillestra_pic7.jpg"_s);
    // The result is an index into the attachments, not a picture number: picture 1 sits at index 0
    // and picture 3 at index 1.
    EXPECT_EQ(doc->FindPicture(3), 1);
    EXPECT_EQ(doc->FindPicture(2), -1);
    QString name;
    // Numbers 1 and 3 are taken. The upper-case name differs from the one for 2 when compared
    // exactly, so 2 is still free.
    EXPECT_EQ(doc->NextFreePictureNumber(name), 2);
    EXPECT_EQ(name, u"__quillestra_pic2.jpg"_s);
    // The photo sets reach the same attachments.
    EXPECT_EQ(GetPhotoAttachments().FindAttachment(u"__quillestra_pic3.jpg"_s), 1);
}

TEST_F(QuillestraDocTest, ChecklistSynchronisationFollowsTheSettingsAndTheAnswers)
{
    struct Case
    {
        const char *label;
        QString analysisChecklist;
        bool inLibrary;
        int noPrompt;
        SChecklistChoice answer;
        QList<int> dialogs;
        QString persistent; // setting 103 as stored
        QString effective; // setting 103 with the in-memory override
        int syncCheck; // setting 30 afterwards
    };
    const QString active = u"Active.qvd"_s;
    // An analysis without a checklist name leads to dialog 637, one whose checklist is in the
    // library to 626, and one whose checklist is missing there to 639. A name equal to the active
    // one apart from case asks nothing. With setting 31 at 1 the analysis's checklist is used
    // without asking, but only in memory. False as the last part of an answer turns setting 30
    // off.
    const Case cases[] = {
        {"same_as_active", u"ACTIVE.qvd"_s, true, 0, {}, {}, active, active, 1},
        {"previous_version_make_active",
            {},
            false,
            0,
            {SChecklistChoice::MakeActive, u"Chosen.qvd"_s, true},
            {637},
            u"Chosen.qvd"_s,
            u"Chosen.qvd"_s,
            1},
        {"in_library_no_prompt", u"Other.qvd"_s, true, 1, {}, {}, active, u"Other.qvd"_s, 1},
        {"in_library_ignore_and_stop_checking",
            u"Other.qvd"_s,
            true,
            0,
            {SChecklistChoice::KeepActive, {}, false},
            {626},
            active,
            active,
            0},
        {"not_in_library_use_here",
            u"Gone.qvd"_s,
            false,
            0,
            {SChecklistChoice::UseForThisAnalysis, u"Picked.qvd"_s, true},
            {639},
            active,
            u"Picked.qvd"_s,
            1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh store for each case keeps an in-memory override or a switched-off setting 30
        // from reaching the next one.
        CScopedSettingsStore settings;
        CSettingsStore &store = settings.Store();
        store.SetValue(103, nullptr, &active);
        const int noPrompt = c.noPrompt;
        store.SetValue(31, &noPrompt, nullptr);
        m_services.library = c.inLibrary ? QStringList({c.analysisChecklist}) : QStringList();
        m_services.answer = c.answer;
        m_services.dialogs.clear();

        SyncChecklistOnOpen(c.analysisChecklist, false);
        // Compared as standard vectors: Qt 6.4's QList comparison passes a null pointer to memcmp for two
        // empty lists, which the sanitizer build reports.
        EXPECT_EQ(std::vector<int>(m_services.dialogs.begin(), m_services.dialogs.end()),
            std::vector<int>(c.dialogs.begin(), c.dialogs.end()));
        // The effective value has to be read first. The call below drops the in-memory override,
        // after which the same query returns the stored value: in the no-prompt case Other.qvd
        // before and Active.qvd after.
        EXPECT_EQ(store.GetText(103), c.effective);
        store.SetValue(103, nullptr, nullptr, -1, true);
        EXPECT_EQ(store.GetText(103), c.persistent);
        EXPECT_EQ(store.GetNumber(30), c.syncCheck);
    }
}
