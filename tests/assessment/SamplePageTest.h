#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/RecordClasses.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "workspace/QuillestraPropertySheet.h"

// The bundled sample analysis copied into folder. Tests run in parallel processes: one opening the
// shared file while another holds it would find it locked and open it read-only, with a message.
inline QString CopyOfTheSample(const QTemporaryDir &folder)
{
    const QString copy = folder.filePath(QStringLiteral("sample.qlx"));
    if (!QFile::exists(copy))
        QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), copy);
    return copy;
}

// The analysis sheet as the main window makes it, over a copy of the sample, with its settings and
// prompts of its own: the base of the assessment page's widget tests.
class CSamplePageTest : public testing::Test
{
protected:
    // Opens the copy as the program's open does: the first store after a load settles what it converted.
    void OpenSample()
    {
        ASSERT_FALSE(GetRecordClasses().empty());
        ASSERT_TRUE(doc.OnOpenDocument(CopyOfTheSample(folder)));
        doc.ComputeChecksum();
    }

    // Page 1 over the open analysis, shown 1100 pixels wide and height high.
    void ShowSheet(int height)
    {
        page.ResetView(&doc);
        sheet.resize(1100, height);
        sheet.setCurrentIndex(1);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    }

    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    QTemporaryDir folder;
    CQuillestraDoc doc;
    CQuillestraPropertySheet sheet{GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage};
    CAssessmentPage &page = *static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
};
