#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "mobile/MobileCommands.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"

class CAnalysisInfo;
class CHazardInfo;

// Settings, prompts and file dialogs of the test's own, and a temporary folder of its own (TMPDIR)
// in which every working folder of the exchange is made, so that a test sees what the exchange left.
class MobileTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What the temporary folder holds now, but for the folders of the documents' attachment copies
    // (marked as the program's, without a work folder's package inside).
    QStringList LeftInTemp() const;
    QString TempFolder() const { return m_folder.filePath(QStringLiteral("tmp")); }
    QString FilePath(const QString &name) const { return m_folder.filePath(name); }
    // The texts of the prompts shown so far.
    QStringList Shown();

    QTemporaryDir m_folder;
    QByteArray m_previousTemp;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedScriptedDocViewUi m_fileDialogs;
};

// Every hazard of the analysis, in tree order.
QList<CHazardInfo *> Hazards(CAnalysisInfo &analysis);

// A host that records the views it was asked to show.
struct SRecordingHost
{
    SMobileCommandHost Make();

    CQuillestraDoc *document = nullptr;
    CQuillestraDoc *emptyDocument = nullptr;
    const CQVInfo *subProcess = nullptr;
    int subProcessQuestions = 0;
    QStringList views;
};
