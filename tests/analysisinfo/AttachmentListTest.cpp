/*
 * Checks which attachments of a document are listed, in which order, and which row is selected
 * after a removal. The fixture makes a new document and one small file, which Attach adds
 * repeatedly under different names. A listed entry carries its name and its index in the document,
 * so it can be traced back after filtering or sorting.
 */
#include "analysisinfo/AttachmentList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class AttachmentListTest : public testing::Test
{
protected:
    AttachmentListTest()
    {
        EXPECT_TRUE(m_doc.OnNewDocument());
        // The file is closed when this object goes out of scope, so its byte is written before the
        // first Attach.
        QFile file(m_dir.filePath(u"file"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    void Attach(const QString &name) { EXPECT_TRUE(m_doc.AddAttachment(m_dir.filePath(u"file"_s), true, name, false)); }
    static QStringList Names(const QList<SAttachmentEntry> &entries)
    {
        QStringList names;
        for (const SAttachmentEntry &entry : entries)
            names.append(entry.name);
        return names;
    }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    QTemporaryDir m_dir;
    CQuillestraDoc m_doc;
};

} // namespace

TEST_F(AttachmentListTest, PhotosAreHiddenUnlessAsked)
{
    Attach(u"drawing.pdf"_s);
    Attach(CQuillestraDoc::PICTURE_PREFIX + u"1.jpg"_s);
    Attach(CQuillestraDoc::PICTURE_PREFIX); // the prefix alone is no photo
    EXPECT_EQ(Names(ListedAttachments(m_doc, true)), (QStringList{u"drawing.pdf"_s, CQuillestraDoc::PICTURE_PREFIX}));
    const QList<SAttachmentEntry> all = ListedAttachments(m_doc, false);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.at(1).index, 1);
}

TEST_F(AttachmentListTest, TheMenuShowsTheFirstTwentyByName)
{
    EXPECT_TRUE(AttachmentMenuEntries(m_doc).isEmpty());
    // Attaching from 21 down to 1 makes name order the reverse of index order: n = 1 has index 20.
    // Odd numbers get "A" and even ones "a", so a case-sensitive sort would put Afile03 second
    // instead of afile02. Afile21 is the one left out.
    for (int n = 21; n >= 1; --n)
        Attach(u"%1file%2.doc"_s.arg(n % 2 ? u"A"_s : u"a"_s).arg(n, 2, 10, QChar(u'0')));
    const QList<SAttachmentEntry> entries = AttachmentMenuEntries(m_doc);
    ASSERT_EQ(entries.size(), 20);
    EXPECT_EQ(entries.front().name, u"Afile01.doc"_s);
    EXPECT_EQ(entries.front().index, 20);
    EXPECT_EQ(entries.at(1).name, u"afile02.doc"_s);
    EXPECT_EQ(entries.back().name, u"afile20.doc"_s);
}

TEST(AttachmentList, SelectionAfterRemoval)
{
    // The second argument is the number of rows left after the removal; with none left, -1 selects
    // no row.
    EXPECT_EQ(RowAfterRemoval(1, 3), 1) << "a middle row: the row that moved into its place";
    EXPECT_EQ(RowAfterRemoval(3, 3), 2) << "the last row: the new last row";
    EXPECT_EQ(RowAfterRemoval(0, 0), -1);
}
