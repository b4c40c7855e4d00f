#include "app/DocumentServices.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ChecklistDialogs.h"
#include "platform/word/WordAutomationDouble.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CAnsweringDialogs final : public IChecklistDialogs
{
public:
    SReadOnlyChecklistAnswer AskReadOnlyChecklist(int, const QString &, const QString &) override { return {}; }
    bool ConfirmFileUpdate() override
    {
        ++asked;
        return answer;
    }

    bool answer = true;
    int asked = 0;
};

} // namespace

TEST(DocumentServices, SavingOverAnOlderFormatAsksTheLibrarysDialog)
{
    CDocumentServices services;
    EXPECT_FALSE(services.ConfirmFileUpdate()) << "without a window nobody agrees to the conversion";
    CAnsweringDialogs dialogs;
    IChecklistDialogs *previous = InstallChecklistDialogs(&dialogs);
    for (const bool answer : {true, false}) {
        dialogs.answer = answer;
        EXPECT_EQ(services.ConfirmFileUpdate(), answer);
    }
    EXPECT_EQ(dialogs.asked, 2);
    InstallChecklistDialogs(previous);
}

// An open analysis makes its risk scoring system the current one; once the analysis is gone nothing may
// still point at that system (a later check of the current system would read freed memory).
TEST(DocumentServices, ClosingTheAnalysisForgetsItsRiskScoringSystem)
{
    const CScopedSettingsStore settings;
    const CScopedScriptedPrompt prompt;
    CDocumentServices services;
    const CScopedDocumentServices installed(&services);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"analysis.qlx"_s);
    {
        CQuillestraDoc created;
        ASSERT_TRUE(created.OnNewDocument());
        ASSERT_TRUE(created.DoSave(path));
    }

    CRiskModel other;
    GetRiskModelList().SetCurrent(&other, false, 0);
    auto doc = std::make_unique<CQuillestraDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_EQ(GetRiskModelList().GetCurrent(), doc->GetRiskModel());
    doc.reset();
    EXPECT_EQ(GetRiskModelList().GetCurrent(), nullptr);

    // Another document's system stays current when an analysis that never took over closes.
    GetRiskModelList().SetCurrent(&other, false, 0);
    CQuillestraDoc().OnNewDocument();
    EXPECT_EQ(GetRiskModelList().GetCurrent(), &other);
    GetRiskModelList().SetCurrent(nullptr, true, 0);
}

// While the word processor holds documents that may be attachments, a save asks first and Cancel
// writes nothing; without it the save goes ahead unasked.
TEST(DocumentServices, SavingWhileTheWordProcessorIsAttachedAsksFirst)
{
    const CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CDocumentServices services;
    const CScopedDocumentServices installed(&services);
    CWordAutomationDouble word;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"analysis.qlx"_s);
    CQuillestraDoc document;
    ASSERT_TRUE(document.OnNewDocument());

    ASSERT_TRUE(document.DoSave(path));
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    QFile::remove(path);

    word.SetConnected(true);
    prompt->QueueAnswer(PromptButtons::IDCANCEL);
    EXPECT_FALSE(document.DoSave(path));
    EXPECT_EQ(prompt->GetShown().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
}
