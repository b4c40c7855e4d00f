#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "base/Exceptions.h"
#include "platform/archive/Archive.h"
#include "platform/docview/DocManager.h"
#include "platform/docview/OleDocument.h"
#include "platform/storage/StorageFile.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A document holding one text; a load can be made to fail after it changed the text.
class CTextDocument final : public COleDocument
{
public:
    void Serialize(CArchive &ar) override
    {
        if (ar.IsStoring()) {
            ar << text;
            return;
        }
        ar >> text;
        ++loads;
        if (text == u"fail after load"_s)
            throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    }
    void DeleteContents() override { text.clear(); }
    bool IsModified() override { return COleDocument::IsModified() || text != savedText; }
    void SetModifiedFlag(bool modified = true) override
    {
        COleDocument::SetModifiedFlag(modified);
        if (!modified)
            savedText = text;
    }

    QString text;
    QString savedText;
    int loads = 0;
};

class CMemoryRecentStore final : public IRecentFileStore
{
public:
    QStringList LoadRecentFiles(int maxCount) override { return stored.mid(0, maxCount); }
    void SaveRecentFiles(const QStringList &paths) override { stored = paths; }
    QStringList stored;
};

class DocViewTest : public testing::Test
{
protected:
    DocViewTest()
    {
        SDocStrings strings;
        strings.filterName = u"Safety Analyses (*.qlx)"_s;
        strings.filterExt = u".qlx"_s;
        m_manager.AddDocTemplate(
            std::make_unique<CDocTemplate>(strings, [] { return std::make_unique<CTextDocument>(); }));
        m_manager.LoadRecentFileList(&m_recent);
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    CTextDocument *NewDocument() { return static_cast<CTextDocument *>(m_manager.OnFileNew()); }

    // A file holding text, written by another document.
    void WriteSample(const QString &path, const QString &text)
    {
        CTextDocument doc;
        doc.text = text;
        ASSERT_TRUE(doc.OnSaveDocument(path));
        doc.OnCloseDocument();
    }

    QTemporaryDir m_dir;
    CScopedScriptedDocViewUi m_ui;
    CMemoryRecentStore m_recent;
    CDocManager m_manager;
};

} // namespace

TEST_F(DocViewTest, NewSaveAndOpenRoundTrip)
{
    CTextDocument *doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), u"Untitled"_s);
    EXPECT_FALSE(doc->IsModified());

    doc->text = u"hazard list"_s;
    EXPECT_TRUE(doc->IsModified());
    const QString path = Path(u"first.qlx"_s);
    m_ui.fileNames = {path};
    ASSERT_TRUE(doc->DoFileSave()); // no path yet: Save As
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), u"first.qlx"_s);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(m_recent.stored, QStringList{path});

    // The same document reopened through the manager is the one already open.
    EXPECT_EQ(m_manager.OpenDocumentFile(path), doc);
    EXPECT_EQ(doc->loads, 0);

    ASSERT_NE(m_manager.OnFileNew(), nullptr);
    EXPECT_TRUE(doc->text.isEmpty());
    ASSERT_EQ(m_manager.OpenDocumentFile(path), doc);
    EXPECT_EQ(doc->text, u"hazard list"_s);
    EXPECT_TRUE(doc->IsCompoundFile());
}

TEST_F(DocViewTest, SaveAsProposesTheTitleAndTheTemplatesType)
{
    CTextDocument *doc = NewDocument();
    doc->SetTitle(u"Press #2"_s);
    EXPECT_FALSE(doc->DoSave({}));
    ASSERT_EQ(m_ui.requests.size(), 1);
    const SFileDialogRequest &request = m_ui.requests[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.fileName, u"Press.qlx"_s);
    EXPECT_EQ(request.defaultSuffix, u"qlx"_s);
    ASSERT_EQ(request.filters.size(), 1u); // Save As never offers "All Files"
    EXPECT_EQ(request.filters[0].pattern, u"*.qlx"_s);

    EXPECT_EQ(m_manager.OnFileOpen(), nullptr);
    ASSERT_EQ(m_ui.requests.size(), 2);
    ASSERT_EQ(m_ui.requests[1].filters.size(), 2u);
    EXPECT_EQ(m_ui.requests[1].filters[1].name, u"61442"_s);
    EXPECT_EQ(m_ui.requests[1].filters[1].pattern, u"*.*"_s);
}

TEST_F(DocViewTest, SaveModifiedFollowsTheAnswer)
{
    CTextDocument *doc = NewDocument();
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(m_ui.askedToSave.isEmpty());

    doc->text = u"changed"_s;
    m_ui.saveChoices = {IDocViewUi::SaveChoice::Cancel};
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(m_ui.askedToSave, QStringList{u"Untitled"_s});
    // A cancelled question keeps the document: File New does nothing.
    m_ui.saveChoices = {IDocViewUi::SaveChoice::Cancel};
    EXPECT_EQ(m_manager.OnFileNew(), nullptr);
    EXPECT_EQ(doc->text, u"changed"_s);

    m_ui.saveChoices = {IDocViewUi::SaveChoice::Save};
    m_ui.fileNames = {Path(u"saved.qlx"_s)};
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(QFile::exists(Path(u"saved.qlx"_s)));

    doc->text = u"again"_s;
    m_ui.saveChoices = {IDocViewUi::SaveChoice::Discard};
    EXPECT_TRUE(doc->SaveModified());
}

TEST_F(DocViewTest, FailedOpenKeepsAnUntouchedDocumentAndResetsAChangedOne)
{
    CTextDocument *doc = NewDocument();
    const QString kept = Path(u"kept.qlx"_s);
    doc->text = u"mine"_s;
    m_ui.fileNames = {kept};
    ASSERT_TRUE(doc->DoFileSave());

    const QString damaged = Path(u"damaged.qlx"_s);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really");
    }
    EXPECT_EQ(m_manager.OpenDocumentFile(damaged), nullptr);
    EXPECT_EQ(m_ui.openFailures, QStringList{damaged});
    EXPECT_EQ(doc->text, u"mine"_s);
    EXPECT_EQ(doc->GetPathName(), kept);
    // The kept file's lock is still ours.
    CStorageFile other;
    ASSERT_TRUE(other.Open(kept));
    EXPECT_FALSE(other.IsWritable());

    const QString half = Path(u"half.qlx"_s);
    WriteSample(half, u"fail after load"_s);
    EXPECT_EQ(m_manager.OpenDocumentFile(half), nullptr);
    EXPECT_EQ(doc->GetTitle(), u"Untitled"_s);
    EXPECT_TRUE(doc->text.isEmpty());
    EXPECT_TRUE(doc->GetPathName().isEmpty());
}

TEST_F(DocViewTest, FlatFileOpensAndIsSavedAsACompoundFile)
{
    const QString path = Path(u"old.qlx"_s);
    {
        QByteArray archive;
        QBuffer buffer(&archive);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar << u"flat"_s;
        ar.Close();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archive);
    }
    CTextDocument *doc = static_cast<CTextDocument *>(m_manager.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, u"flat"_s);
    EXPECT_FALSE(doc->IsCompoundFile());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(IsStorageFile(path));
}

TEST(RecentFileList, KeepsTheNewestEightOnce)
{
    CMemoryRecentStore store;
    store.stored = {u"/a"_s, u"/a"_s, u""_s, u"/b"_s};
    CRecentFileList list;
    list.Load(&store);
    EXPECT_EQ(list.GetPaths(), (QStringList{u"/a"_s, u"/b"_s}));

    for (int i = 0; i < 10; ++i)
        list.Add(u"/doc%1.qlx"_s.arg(i));
    list.Add(u"/doc5.qlx"_s);
    ASSERT_EQ(list.GetPaths().size(), 8);
    EXPECT_EQ(list.GetPaths().front(), u"/doc5.qlx"_s);
    EXPECT_EQ(list.GetPaths()[1], u"/doc9.qlx"_s);
    EXPECT_EQ(list.GetPaths().back(), u"/doc2.qlx"_s); // moving doc5 up dropped nothing
    EXPECT_EQ(list.GetPaths().count(u"/doc5.qlx"_s), 1);
    EXPECT_EQ(store.stored, list.GetPaths());

    list.Remove(0);
    EXPECT_EQ(store.stored.front(), u"/doc9.qlx"_s);
}
