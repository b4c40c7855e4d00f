// An analysis written on a system of one language and saved on a system of another keeps the bytes of
// every text nobody edited, whatever they are: letters the other code page reads as something else,
// bytes that make no character there (a lead byte without its trail byte, a pair that names nothing,
// the second code of a character held twice) and random bytes. A text edited there is stored in that
// system's code page. The texts records keep in their attribute bags (UTF-16) keep every letter, and
// the summary's title keeps its bytes until the analysis is renamed.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/document/SummaryInfo.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSAList.h"
#include "core/records/HazardInfo.h"
#include "core/records/ObjectVersions.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/storage/StorageFile.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const int kCodePages[] = {1250, 1251, 1252, 1253, 1255, 1258, 874, 932, 936, 949, 950};

// A sentence typed on a system of the language.
QString Sentence(int codePage)
{
    switch (codePage) {
    case 1250:
        return u"żółć gęślą jaźń ŁóDŹ"_s;
    case 1251:
        return u"Оценка риска"_s;
    case 1253:
        return u"Ασφάλεια μηχανής"_s;
    case 1255:
        return u"הערכת סיכונים"_s;
    case 1258:
        return u"Đánh giá rủi ro"_s;
    case 874:
        return u"การประเมิน"_s;
    case 932:
        return u"安全評価 ｱﾝｾﾞﾝ ①〜③"_s;
    case 936:
        return u"风险评估"_s;
    case 949:
        return u"위험성 평가"_s;
    case 950:
        return u"風險評估 許功蓋"_s;
    default:
        return u"Prüfung – 5 €"_s;
    }
}

// The stored bytes of the texts an analysis written under the code page holds.
std::vector<QByteArray> WrittenTexts(int codePage)
{
    const CScopedAnsiCodePage system(codePage);
    std::vector<QByteArray> texts = {
        EncodeAnsi(Sentence(codePage)),
        EncodeAnsi(u"Osłonę stała"_s),
        "lead at the end \x88",
        "\x85\x40 names nothing in 932, \xED\x40 is a second code",
        "\xA2\xCC is a second code in 950, \x81\x7F no pair",
        "e\xEC and \xFF\xF2 in 1258, \xAA in 1253",
    };
    std::mt19937 random{unsigned(codePage)};
    while (texts.size() < 11) {
        QByteArray bytes(qsizetype(1 + random() % 40), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(1 + random() % 255);
        texts.push_back(bytes);
    }
    return texts;
}

// The texts a user types that records keep in their attribute bags, stored as UTF-16: a hazard's
// hyperlink, a control system's Results Achieved and Source. The last holds letters no single code page
// has, as another program or system may have written.
std::vector<QString> TypedBagTexts(int codePage)
{
    return {u"C:\\Dokumenty\\"_s + Sentence(codePage) + u"\\Instrukcja żółć.pdf"_s,
        Sentence(codePage) + u" PL d"_s,
        u"Źródło: "_s + Sentence(codePage) + u" · 规范 위험 ✓ 😀"_s};
}

// Those texts of an analysis made by Analysis, in the same order.
std::vector<QString> BagTexts(const CAnalysisInfo &root)
{
    const CQVInfo *user = root.GetChildren().GetSize() == 1 ? root.GetChildren().GetAt(0) : nullptr;
    const CQVInfo *task = user && user->GetChildren().GetSize() == 1 ? user->GetChildren().GetAt(0) : nullptr;
    const auto *hazard = task && task->GetChildren().GetSize() == 1
        ? dynamic_cast<const CHazardInfo *>(task->GetChildren().GetAt(0))
        : nullptr;
    // A loaded analysis has the "Not Applicable" control system besides its own.
    const CCSAInfo *controlSystem = root.GetControlSystems().FindByName(u"CS-01"_s);
    if (!hazard || !controlSystem)
        return {};
    return {hazard->m_hyperlink, controlSystem->m_resultsAchieved, controlSystem->m_source};
}

// An analysis whose texts are those bytes as the code page in use reads them, with the bag texts given.
std::unique_ptr<CAnalysisInfo> Analysis(const std::vector<QByteArray> &bytes, const std::vector<QString> &bagTexts)
{
    std::vector<QString> t;
    for (const QByteArray &text : bytes)
        t.push_back(DecodeAnsi(text));
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetName(t[0]);
    root->SetDescription(t[1]);
    root->SetCompany(t[2]);
    root->SetLimits(t[3]);
    root->SetSources(t[4]);
    root->SetFacilityLocation(t[5]);
    CQVInfo *user = root->AddChild(std::make_unique<CUserInfo>(t[6], 0), false);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(t[7], 0), false);
    auto hazard = std::make_unique<CHazardInfo>(t[8], t[9], t[10], 0);
    hazard->m_hyperlink = bagTexts[0];
    task->AddChild(std::move(hazard), false);
    CCSAInfo *controlSystem = root->GetControlSystems().AddNew(nullptr);
    controlSystem->SetName(u"CS-01"_s);
    controlSystem->m_resultsAchieved = bagTexts[1];
    controlSystem->m_source = bagTexts[2];
    return root;
}

// The texts of such an analysis, in the same order.
std::vector<QString> Texts(const CAnalysisInfo &root)
{
    const CQVInfo *user = root.GetChildren().GetSize() == 1 ? root.GetChildren().GetAt(0) : nullptr;
    const CQVInfo *task = user && user->GetChildren().GetSize() == 1 ? user->GetChildren().GetAt(0) : nullptr;
    const auto *hazard = task && task->GetChildren().GetSize() == 1
        ? dynamic_cast<const CHazardInfo *>(task->GetChildren().GetAt(0))
        : nullptr;
    if (!hazard)
        return {};
    return {root.GetName(), root.GetDescription(), root.GetCompany(), root.GetLimits(), root.GetSources(),
        root.GetFacilityLocation(), user->GetName(), task->GetName(), hazard->GetName(), hazard->m_cause,
        hazard->m_category};
}

// The bytes each text would be stored with under the code page in use.
std::vector<QByteArray> StoredBytes(const std::vector<QString> &texts)
{
    std::vector<QByteArray> bytes;
    for (const QString &text : texts)
        bytes.push_back(EncodeAnsi(text));
    return bytes;
}

QByteArray StoreRoot(const CAnalysisInfo &root)
{
    return StoreBytes([&root](CArchive &ar) { ar.WriteObject(&root); });
}

std::unique_ptr<CAnalysisInfo> LoadRoot(const QByteArray &bytes)
{
    GetObjectVersions().Reset(true);
    std::unique_ptr<CAnalysisInfo> root;
    EXPECT_TRUE(LoadBytes(bytes, [&root](CArchive &ar) { root = ReadOwnedObject<CAnalysisInfo>(ar); }));
    return root;
}

std::string Label(int written, int saved)
{
    return "written under " + std::to_string(written) + ", saved under " + std::to_string(saved);
}

} // namespace

// The record stream: read under another code page and written again untouched, it is the same bytes;
// with another field edited, every other text keeps its bytes and the edited one has the letters typed.
TEST(ForeignCodePage, ArchiveKeepsTheBytesOfEveryUntouchedText)
{
    for (const int written : kCodePages) {
        const std::vector<QByteArray> bytes = WrittenTexts(written);
        const std::vector<QString> bagTexts = TypedBagTexts(written);
        QByteArray stream;
        {
            const CScopedAnsiCodePage system(written);
            stream = StoreRoot(*Analysis(bytes, bagTexts));
            ASSERT_EQ(StoredBytes(Texts(*LoadRoot(stream))), bytes);
        }
        for (const int saved : kCodePages) {
            SCOPED_TRACE(Label(written, saved));
            QByteArray edited;
            {
                const CScopedAnsiCodePage system(saved);
                std::unique_ptr<CAnalysisInfo> root = LoadRoot(stream);
                ASSERT_TRUE(root);
                EXPECT_EQ(BagTexts(*root), bagTexts);
                EXPECT_EQ(StoreRoot(*root), stream);
                root->SetProductIdentifier(Sentence(saved));
                edited = StoreRoot(*root);
                EXPECT_EQ(LoadRoot(edited)->GetProductIdentifier(), ThroughCodePage(Sentence(saved)));
            }
            const CScopedAnsiCodePage system(written);
            const std::unique_ptr<CAnalysisInfo> reread = LoadRoot(edited);
            ASSERT_TRUE(reread);
            EXPECT_EQ(StoredBytes(Texts(*reread)), bytes);
            EXPECT_EQ(BagTexts(*reread), bagTexts);
            if (HasFailure())
                return;
        }
    }
}

class ForeignCodePageDocument : public testing::Test
{
protected:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedScriptedDocViewUi m_ui;
};

// The same through the document: saved, opened on a system of another language, a field changed there,
// saved, and opened on the first system again.
TEST_F(ForeignCodePageDocument, SaveKeepsTheBytesOfEveryUntouchedText)
{
    for (const int written : kCodePages) {
        const std::vector<QByteArray> bytes = WrittenTexts(written);
        const std::vector<QString> bagTexts = TypedBagTexts(written);
        const QString original = Path(u"written%1.qlx"_s.arg(written));
        {
            const CScopedAnsiCodePage system(written);
            CQuillestraDoc doc;
            ASSERT_TRUE(doc.OnNewDocument());
            doc.SetAnalysisInfo(Analysis(bytes, bagTexts));
            ASSERT_TRUE(doc.DoSave(original));
        }
        for (const int saved : kCodePages) {
            SCOPED_TRACE(Label(written, saved));
            const QString path = Path(u"written%1_saved%2.qlx"_s.arg(written).arg(saved));
            {
                const CScopedAnsiCodePage system(saved);
                CQuillestraDoc doc;
                ASSERT_TRUE(doc.OnOpenDocument(original));
                EXPECT_FALSE(doc.IsModified());
                doc.GetAnalysisInfo()->SetProductIdentifier(Sentence(saved));
                EXPECT_TRUE(doc.IsModified());
                ASSERT_TRUE(doc.DoSave(path));
            }
            {
                const CScopedAnsiCodePage system(saved);
                CQuillestraDoc doc;
                ASSERT_TRUE(doc.OnOpenDocument(path));
                EXPECT_EQ(doc.GetAnalysisInfo()->GetProductIdentifier(), ThroughCodePage(Sentence(saved)));
            }
            const CScopedAnsiCodePage system(written);
            CQuillestraDoc doc;
            ASSERT_TRUE(doc.OnOpenDocument(path));
            ASSERT_TRUE(doc.GetAnalysisInfo());
            EXPECT_EQ(StoredBytes(Texts(*doc.GetAnalysisInfo())), bytes);
            EXPECT_EQ(BagTexts(*doc.GetAnalysisInfo()), bagTexts);
            if (HasFailure())
                return;
        }
    }
}

namespace {

// The stored characters of each text of a file's summary (terminator included), in the order of ids.
std::vector<QByteArray> SummaryTexts(const QString &path, const std::vector<quint32> &ids)
{
    CStorage root;
    CSummaryInfo summary;
    std::vector<QByteArray> texts;
    if (!ReadCompoundFile(path, root) || !summary.ReadFromStorage(&root))
        return texts;
    for (const quint32 id : ids) {
        const CProperty *property = summary.GetSection().Get(id);
        texts.push_back(property ? property->Get().toByteArray() : QByteArray("(none)"));
    }
    return texts;
}

QByteArray Title(const QString &path)
{
    const std::vector<QByteArray> texts = SummaryTexts(path, {CSummaryInfo::PID_TITLE});
    return texts.empty() ? QByteArray() : texts[0].chopped(1);
}

// Gives the file's summary another title, as another program may (a file manager's properties).
void RetitleElsewhere(const QString &path, const QString &title)
{
    CStorage root;
    CSummaryInfo summary;
    ASSERT_TRUE(ReadCompoundFile(path, root));
    ASSERT_TRUE(summary.ReadFromStorage(&root));
    summary.SetTitle(title);
    ASSERT_TRUE(summary.WriteToStorage(&root));
    ASSERT_TRUE(WriteCompoundFile(root, path));
}

} // namespace

// The summary's title names the analysis with the bytes its name is stored with. Saved untouched on a
// system of another language, every text of the summary keeps its bytes, a title another program gave
// it included; renamed there, the title takes the bytes the new name is stored with.
TEST_F(ForeignCodePageDocument, SummaryTitleKeepsItsBytesUntilTheAnalysisIsRenamed)
{
    const std::vector<quint32> kept = {CSummaryInfo::PID_TITLE,
        CSummaryInfo::PID_SUBJECT,
        CSummaryInfo::PID_AUTHOR,
        CSummaryInfo::PID_KEYWORDS,
        CSummaryInfo::PID_COMMENTS,
        CSummaryInfo::PID_TEMPLATE,
        CSummaryInfo::PID_LASTAUTHOR,
        CSummaryInfo::PID_APPNAME};
    for (const int written : kCodePages) {
        const std::vector<QByteArray> bytes = WrittenTexts(written);
        const QString original = Path(u"titled%1.qlx"_s.arg(written));
        {
            const CScopedAnsiCodePage system(written);
            CQuillestraDoc doc;
            ASSERT_TRUE(doc.OnNewDocument());
            doc.SetAnalysisInfo(Analysis(bytes, TypedBagTexts(written)));
            ASSERT_TRUE(doc.DoSave(original));
            EXPECT_EQ(Title(original), bytes[0]) << written;
            RetitleElsewhere(original, Sentence(written) + u" (Rev. B)"_s);
        }
        const std::vector<QByteArray> summary = SummaryTexts(original, kept);
        ASSERT_NE(summary[0], bytes[0] + '\0');
        for (const int saved : kCodePages) {
            SCOPED_TRACE(Label(written, saved));
            const QString untouched = Path(u"titled%1_saved%2.qlx"_s.arg(written).arg(saved));
            const QString renamed = Path(u"titled%1_renamed%2.qlx"_s.arg(written).arg(saved));
            const CScopedAnsiCodePage system(saved);
            {
                CQuillestraDoc doc;
                ASSERT_TRUE(doc.OnOpenDocument(original));
                ASSERT_TRUE(doc.DoSave(untouched));
                doc.GetAnalysisInfo()->SetName(Sentence(saved) + u" 2"_s);
                ASSERT_TRUE(doc.DoSave(renamed));
            }
            EXPECT_EQ(SummaryTexts(untouched, kept), summary);
            CQuillestraDoc doc;
            ASSERT_TRUE(doc.OnOpenDocument(renamed));
            EXPECT_EQ(Title(renamed), EncodeAnsi(doc.GetAnalysisInfo()->GetName()));
            EXPECT_EQ(doc.GetAnalysisInfo()->GetName(), ThroughCodePage(Sentence(saved) + u" 2"_s));
            if (HasFailure())
                return;
        }
    }
}
