/*
 * Exercises saving and opening of documents on real files in a temporary directory: read-only
 * copies, summary data, failed saves and failed opens. A small document class writes its text and
 * summary and can throw partway, while a substitute write function imitates a disk that fills up.
 * The fixture supplies documents tied to a template and a scripted prompt: a test queues its
 * answer before the call that asks, then inspects what was shown. Tests that swap in another
 * prompt handler or write function put the previous one back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "base/Exceptions.h"
#include "core/document/DocumentPrompts.h"
#include "core/document/ShareOleDocument.h"
#include "core/document/SummaryInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "platform/archive/Archive.h"
#include "platform/docview/DocManager.h"
#include "platform/docview/DocTemplate.h"
#include "platform/storage/GsfCompound.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/platform/storage/IndependentReader.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A document that stores its text in "Contents" and its summary in the root storage, the way the
// analysis document does, and can be made to fail after the summary was written.
class CSampleDocument final : public CShareOleDocument
{
public:
    void Serialize(CArchive &ar) override
    {
        if (ar.IsStoring()) {
            // The summary goes out on every storing pass except the one whose archive is named
            // Checksum; that pass writes only the text.
            if (ar.GetFileName() != u"Checksum"_s)
                summary->WriteToStorage(GetRootStorage());
            ar << text;
            // Thrown after summary and text have been written, so the save fails with new data
            // already in the root storage.
            if (failAfterSummary)
                throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        } else {
            ar >> text;
            // Reading starts from a fresh object, so no summary values held before the load can
            // linger.
            summary = std::make_unique<CSummaryInfo>();
            summary->ReadFromStorage(GetRootStorage());
        }
    }
    bool OnNewDocument() override
    {
        if (!CShareOleDocument::OnNewDocument())
            return false;
        summary = std::make_unique<CSummaryInfo>();
        summary->RecordCreateDate();
        summary->SetAppName(u"Quillestra 9.0.1 Beta"_s);
        return true;
    }
    bool OnSaveDocument(const QString &path) override
    {
        // The summary must be brought up to date before the base class saves, because Serialize
        // writes it out during that call. Done afterwards, the file would carry the previous
        // title, revision and save date.
        summary->SetTitle(text);
        summary->IncrementRevision();
        summary->RecordSaveDate();
        return CShareOleDocument::OnSaveDocument(path);
    }

    QString text;
    std::unique_ptr<CSummaryInfo> summary = std::make_unique<CSummaryInfo>();
    bool failAfterSummary = false;
};

// A disk with room for this many more bytes.
std::atomic<qint64> g_roomLeft = 0;

// Passes bytes to the system until g_roomLeft is used up, then fails with ENOSPC. With 700 bytes
// left, a request for 4096 writes at most 700 and returns that short count; once the 700 are gone,
// the next call gets the error.
ssize_t WriteToFullingDisk(int fd, const void *data, size_t size)
{
    if (g_roomLeft <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::write(fd, data, std::min<size_t>(size, size_t(g_roomLeft.load())));
    // Only bytes that were really written are deducted. Subtracting a failed call's -1 would add
    // room.
    if (written > 0)
        g_roomLeft -= written;
    return written;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Documents are given a pointer to m_template, so they must not outlive the fixture; tests keep
// them as locals.
class ShareOleDocumentTest : public testing::Test
{
protected:
    ShareOleDocumentTest()
        : m_template(SDocStrings{}, nullptr)
    {
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    std::unique_ptr<CSampleDocument> NewDocument()
    {
        auto doc = std::make_unique<CSampleDocument>();
        doc->SetDocTemplate(&m_template);
        // EXPECT is used because an ASSERT needs a function returning void, and this one returns
        // the document.
        EXPECT_TRUE(doc->OnNewDocument());
        return doc;
    }

    // Saves a document with text at path and closes it.
    void SaveSample(const QString &path, const QString &text)
    {
        auto doc = NewDocument();
        doc->text = text;
        ASSERT_TRUE(doc->DoSave(path));
        // Closing here leaves the file free, so the next document to open it counts as the first
        // and gets no question.
        doc->OnCloseDocument();
    }

    QTemporaryDir m_dir;
    CDocTemplate m_template;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(ShareOleDocumentTest, SecondOpenerGetsAReadOnlyCopyAndSaveGoesToSaveAs)
{
    const QString path = Path(u"shared.qlx"_s);
    SaveSample(path, u"v1"_s);
    CDocManager manager;
    CScopedScriptedDocViewUi ui;

    // This document stays open to the end of the test, which is what keeps the file in use for the
    // second opener.
    CSampleDocument first;
    ASSERT_TRUE(first.OnOpenDocument(path));
    EXPECT_FALSE(first.IsReadOnlyCopy());
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());

    auto second = NewDocument();
    m_template.SetDocManager(&manager);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    ASSERT_TRUE(second->OnOpenDocument(path));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text,
        u"File '%1' is either in use or read-only.\n\nWould you like to open a new copy?"_s.arg(path));
    EXPECT_EQ(m_prompt->GetShown()[0].type & PromptButtons::MB_TYPEMASK, PromptButtons::MB_YESNO);
    EXPECT_TRUE(second->IsReadOnlyCopy());
    EXPECT_EQ(second->text, u"v1"_s);
    // The copy now carries the original's path, so a plain save would have an existing file to
    // overwrite. The read-only state has to divert it.
    second->SetPathName(path, false);

    // File Save asks for a new name instead of overwriting; cancelling it writes nothing.
    const QByteArray before = ReadFile(path);
    second->text = u"v2"_s;
    EXPECT_FALSE(second->DoFileSave());
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_FALSE(ui.requests[0].open);
    EXPECT_EQ(ui.requests[0].titleId, 61441u);
    EXPECT_EQ(ReadFile(path), before);

    const QString copyPath = Path(u"copy.qlx"_s);
    ui.fileNames = {copyPath};
    EXPECT_TRUE(second->DoFileSave());
    EXPECT_EQ(second->GetPathName(), copyPath);
    EXPECT_EQ(ReadFile(path), before);

    // Saved under its new name, the copy is that file: File Save writes it in place.
    EXPECT_FALSE(second->IsReadOnlyCopy());
    second->text = u"v3"_s;
    EXPECT_TRUE(second->DoFileSave());
    // Still two requests, one cancelled and one answered with copyPath: the third save asked for
    // no name.
    EXPECT_EQ(ui.requests.size(), 2);
    EXPECT_EQ(ReadFile(path), before);
    CSampleDocument check;
    // The second document still has copyPath open, so this open asks the same question and needs
    // an answer queued.
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    ASSERT_TRUE(check.OnOpenDocument(copyPath));
    EXPECT_EQ(check.text, u"v3"_s);
    // The manager is a local and is destroyed before the fixture's template, so the template must
    // let go of it first.
    m_template.SetDocManager(nullptr);
}

TEST_F(ShareOleDocumentTest, DecliningTheCopyFailsTheOpen)
{
    const QString path = Path(u"shared.qlx"_s);
    SaveSample(path, u"v1"_s);
    CSampleDocument first;
    ASSERT_TRUE(first.OnOpenDocument(path));

    CSampleDocument second;
    // With the first document holding the file, answering No has to make the open return false and
    // must not mark the document as a read-only copy.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    EXPECT_FALSE(second.OnOpenDocument(path));
    EXPECT_FALSE(second.IsReadOnlyCopy());
}

TEST_F(ShareOleDocumentTest, ReadOnlyFileAsksToo)
{
    const QString path = Path(u"readonly.qlx"_s);
    SaveSample(path, u"v1"_s);
    // No other document has the file open here; the missing write permission alone has to bring up
    // the question.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    CSampleDocument doc;
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(doc.IsReadOnlyCopy());
}

TEST_F(ShareOleDocumentTest, SavedSummaryIsReadByAnIndependentReader)
{
    if (!HasOlefile())
        GTEST_SKIP() << "python3-olefile is not installed";
    const QString path = Path(u"summary.qlx"_s);
    auto doc = NewDocument();
    doc->text = u"Press line"_s;
    ASSERT_TRUE(doc->DoSave(path));
    // Saved twice because OnSaveDocument raises the revision once per save, so the outside reader
    // must find 2. The title it finds is the text, copied over by the same method.
    ASSERT_TRUE(doc->DoSave(path));

    const QJsonObject result = ReadWithOlefile(path);
    const QJsonObject metadata = result[u"metadata"_s].toObject();
    ASSERT_FALSE(metadata.isEmpty()) << result[u"error"_s].toString().toStdString();
    EXPECT_EQ(metadata[u"title"_s].toString(), u"Press line"_s);
    EXPECT_EQ(metadata[u"revision_number"_s].toString(), u"2"_s);
    EXPECT_EQ(metadata[u"creating_application"_s].toString(), u"Quillestra 9.0.1 Beta"_s);
    EXPECT_EQ(metadata[u"codepage"_s].toInt(), 1252);
    EXPECT_FALSE(metadata[u"create_time"_s].toString().isEmpty());
    EXPECT_TRUE(result[u"streams"_s].toObject().contains(u"Contents"_s));
}

TEST_F(ShareOleDocumentTest, SaveFailingHalfWayLeavesTheOldFileIntact)
{
    const QString path = Path(u"kept.qlx"_s);
    CDocumentPrompts prompts;
    // With this handler installed, failure messages arrive in m_prompt, where the text can be
    // checked. It is a local, so the previous handler goes back before the test ends.
    IDocViewUi *previous = InstallDocViewUi(&prompts);
    auto doc = NewDocument();
    doc->text = u"v1"_s;
    ASSERT_TRUE(doc->DoSave(path));
    const QByteArray before = ReadFile(path);
    // Kept as a separate copy of the stream, to compare with what the root holds after the failed
    // save.
    const QByteArray summaryBefore = *doc->GetRootStorage()->ReadStream(CSummaryInfo::STREAM_NAME);

    doc->text = u"v2"_s;
    doc->failAfterSummary = true;
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), before);
    // The root held in memory is the saved one, not the half-written new one.
    EXPECT_EQ(doc->GetRootStorage()->ReadStream(CSummaryInfo::STREAM_NAME), summaryBefore);
    ASSERT_FALSE(m_prompt->GetShown().isEmpty());
    EXPECT_TRUE(m_prompt->GetShown().back().text.startsWith(u"Failed to save document.\n\n"_s + path + u": "_s))
        << m_prompt->GetShown().back().text.toStdString();

    // A failed Save As onto another existing file leaves that file too.
    const QString other = Path(u"other.qlx"_s);
    // SaveSample works with its own document, so the failure flag still set on doc does not affect
    // it.
    SaveSample(other, u"other"_s);
    const QByteArray otherBefore = ReadFile(other);
    EXPECT_FALSE(doc->DoSave(other));
    EXPECT_EQ(ReadFile(other), otherBefore);
    // The failed save must not move the document to the new path either.
    EXPECT_EQ(doc->GetPathName(), path);
    InstallDocViewUi(previous);
}

TEST_F(ShareOleDocumentTest, FailedOpenNamesTheFileAndWhy)
{
    CDocumentPrompts prompts;
    IDocViewUi *previous = InstallDocViewUi(&prompts);
    const QString damaged = Path(u"damaged.qlx"_s);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an analysis");
    file.close();

    // Two kinds of failure: a file that does not exist, and one that exists but holds plain text
    // instead of a document.
    for (const QString &path : {Path(u"missing.qlx"_s), damaged}) {
        SCOPED_TRACE(path.toStdString());
        CSampleDocument doc;
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_FALSE(m_prompt->GetShown().isEmpty());
        // The newest prompt is taken because the list keeps growing over both passes.
        const QString shown = m_prompt->GetShown().back().text;
        EXPECT_TRUE(shown.startsWith(u"Failed to open document.\n\n"_s + path + u": "_s)) << shown.toStdString();
        // The 2 counts the colon and space after the path, so a longer message means that a reason
        // follows.
        EXPECT_GT(shown.size(), u"Failed to open document.\n\n"_s.size() + path.size() + 2); // and why
    }
    InstallDocViewUi(previous);
}

// A save that runs out of disk space says so, and the file keeps what was saved before.
TEST_F(ShareOleDocumentTest, FullDiskIsNamedAndTheFileKept)
{
    CDocumentPrompts prompts;
    IDocViewUi *previous = InstallDocViewUi(&prompts);
    const QString path = Path(u"full.qlx"_s);
    auto doc = NewDocument();
    doc->text = u"v1"_s;
    ASSERT_TRUE(doc->DoSave(path));
    const QByteArray before = ReadFile(path);

    doc->text = QString(20000, u'x');
    // With no room the very first write fails; with 700 bytes some data gets out before the error.
    // The 20000 characters of text cannot fit in either case.
    for (const qint64 room : {qint64(0), qint64(700)}) {
        SCOPED_TRACE(room);
        g_roomLeft = room;
        const gsfbridge::WriteFunction system = gsfbridge::SetWriteFunction(WriteToFullingDisk);
        const bool saved = doc->DoFileSave();
        // The real write function returns before any check runs, so an ASSERT that leaves the test
        // early cannot leave the limited one installed.
        gsfbridge::SetWriteFunction(system);
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadFile(path), before);
        ASSERT_FALSE(m_prompt->GetShown().isEmpty());
        EXPECT_EQ(m_prompt->GetShown().back().text, u"Failed to save document.\n\n"_s + path + u": the disk is full"_s);
    }
    // With room again the same document saves, which shows that the two failures did not leave it
    // unusable.
    EXPECT_TRUE(doc->DoFileSave());
    InstallDocViewUi(previous);
}
