#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "app/RecordClasses.h"
#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/QVInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/Prompt.h"
#include "tests/support/MemoryItemClipboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/clipboard/ItemClipboard.h"
#include "workspace/clipboard/PasteMerge.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kResources = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources");

// Records the merge's questions and cancels each.
class CCancellingAsker final : public IPasteAsker
{
public:
    int ConfirmReplace(const QString &text) override
    {
        asked << text;
        return PromptButtons::IDCANCEL;
    }
    bool ConfirmReplaceChild(const QString &text) override
    {
        asked << text;
        return false;
    }
    std::optional<QString> AskNewName(int) override
    {
        asked << u"Paste new"_s;
        return std::nullopt;
    }

    QStringList asked;
};

void ForEachItem(CQVInfo &item, const std::function<void(CQVInfo &)> &visit)
{
    for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
        CQVInfo &child = *item.GetChildren().GetAt(k);
        visit(child);
        ForEachItem(child, visit);
    }
}

class ShippedAnalyses : public WorkspaceTest
{
};

// The sample and every template.
QStringList ShippedAnalysisPaths()
{
    QStringList shipped{kResources + u"/samples/sample.qlx"_s};
    for (const QString &name : QDir(kResources + u"/templates"_s).entryList({u"*.qlx"_s}, QDir::Files))
        shipped << kResources + u"/templates/"_s + name;
    return shipped;
}

// Opens a copy of the shipped analysis at path, made in folder, as the program opens a file.
bool OpenCopy(const QString &path, const QTemporaryDir &folder, CQuillestraDoc &doc)
{
    const QString copy = folder.filePath(u"shipped.qlx"_s);
    return QFile::copy(path, copy) && doc.OnOpenDocument(copy);
}

} // namespace

// Every analysis the program ships holds only factor levels its own risk scoring system has: an item
// copied and pasted onto itself asks for a new name and nothing else, as in any analysis the program
// made.
TEST_F(ShippedAnalyses, EveryItemPastedOntoItselfAsksOnlyForANewName)
{
    ASSERT_FALSE(GetRecordClasses().empty());
    const QStringList shipped = ShippedAnalysisPaths();
    ASSERT_GE(shipped.size(), 2);

    for (const QString &path : shipped) {
        SCOPED_TRACE(path.toStdString());
        QTemporaryDir folder;
        CQuillestraDoc doc;
        ASSERT_TRUE(OpenCopy(path, folder, doc));
        CAnalysisInfo *root = doc.GetAnalysisInfo();
        ASSERT_NE(root, nullptr);
        ASSERT_NE(doc.GetRiskModel(), nullptr);
        int pasted = 0;
        ForEachItem(*root, [&](CQVInfo &item) {
            if (item.HasNoChildren())
                return; // an empty item has no content a paste could find invalid
            CMemoryClipboard clipboard;
            ASSERT_TRUE(CopyAnalysisItem(item, clipboard));
            CCancellingAsker asker;
            m_prompt->ClearShown();
            PasteAnalysisItem({item, *root, doc.GetRiskModel()}, clipboard, asker);
            EXPECT_EQ(Shown(), QStringList()) << item.GetName().toStdString();
            EXPECT_EQ(asker.asked, QStringList{u"Paste new"_s}) << item.GetName().toStdString();
            ++pasted;
        });
        EXPECT_GT(pasted, 0);
    }
}

namespace {

const int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950};

// The text of the analysis as the program renders it, read back in the code page in use.
QString RenderedText(const QString &path)
{
    QTemporaryDir folder;
    CQuillestraDoc doc;
    if (!OpenCopy(path, folder, doc) || !doc.GetAnalysisInfo())
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.GetAnalysisInfo()->WriteSummary(buffer);
    doc.GetAnalysisInfo()->WriteOutline(buffer, false);
    doc.GetAnalysisInfo()->WriteOutline(buffer, true);
    if (const CRiskModelBase *system = doc.GetRiskModel())
        buffer.write(EncodeAnsi(system->GetName()));
    return DecodeAnsi(buffer.data());
}

} // namespace

// What the program ships reads the same on a system of any language: the stored texts of the sample,
// the templates, the default library and the risk scoring systems are ASCII, which every code page
// reads alike.
TEST_F(ShippedAnalyses, ReadTheSameUnderEveryCodePage)
{
    ASSERT_FALSE(GetRecordClasses().empty());
    const QStringList analyses = ShippedAnalysisPaths();
    QStringList stored;
    for (const QString &folder : {u"/library"_s, u"/samples/Library"_s, u"/riskscoring"_s, u"/programresources"_s}) {
        for (const QString &name :
            QDir(kResources + folder).entryList({u"*.qvd"_s, u"*.rmd"_s, u"*.ini"_s}, QDir::Files))
            stored << kResources + folder + u'/' + name;
    }
    ASSERT_GE(analyses.size(), 2);
    ASSERT_GE(stored.size(), 16);

    std::map<QString, QString> western;
    for (const QString &path : analyses) {
        western[path] = RenderedText(path);
        EXPECT_GT(western[path].size(), 100) << path.toStdString();
    }
    for (const QString &path : stored) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        western[path] = DecodeAnsi(file.readAll());
    }
    for (const int codePage : kCodePages) {
        SCOPED_TRACE(codePage);
        const CScopedAnsiCodePage chosen(codePage);
        for (const QString &path : analyses)
            EXPECT_EQ(RenderedText(path), western[path]) << path.toStdString();
        for (const QString &path : stored) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(DecodeAnsi(file.readAll()), western[path]) << path.toStdString();
        }
    }
}

// Every shipped hazard carries the auto-fill links the program would have left: a final factor set to
// a level of its own no longer follows its initial factor, so a new initial level never overwrites it.
TEST_F(ShippedAnalyses, AFinalLevelOfItsOwnNoLongerFollowsTheInitialOne)
{
    ASSERT_FALSE(GetRecordClasses().empty());
    int checked = 0;
    for (const QString &path : ShippedAnalysisPaths()) {
        SCOPED_TRACE(path.toStdString());
        QTemporaryDir folder;
        CQuillestraDoc doc;
        ASSERT_TRUE(OpenCopy(path, folder, doc));
        ASSERT_NE(doc.GetAnalysisInfo(), nullptr);
        ForEachItem(*doc.GetAnalysisInfo(), [&](CQVInfo &item) {
            const auto *hazard = dynamic_cast<const CHazardInfo *>(&item);
            if (!hazard)
                return;
            for (size_t k = 0; k < 3; ++k) {
                if (hazard->m_finalLevels[k] >= 0 && hazard->m_finalLevels[k] != hazard->m_initialLevels[k]) {
                    EXPECT_EQ(hazard->m_finalFollowsInitial[k], 0) << hazard->GetName().toStdString() << " " << k;
                    ++checked;
                }
            }
        });
    }
    EXPECT_GT(checked, 0);
}
