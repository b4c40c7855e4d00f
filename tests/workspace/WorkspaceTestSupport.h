#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"

class CAnalysisInfo;
class CDynamicChecklist;
class CQVInfo;

// The machinery checklist as the active one, settings of the test's own and scripted prompts.
class WorkspaceTest : public testing::Test
{
protected:
    WorkspaceTest();
    ~WorkspaceTest() override;

    CDynamicChecklist &Checklist();
    // The texts of the prompts shown so far.
    QStringList Shown();

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

// child appended to parent in the order given, whatever checklist is active.
CQVInfo *AddStored(CQVInfo &parent, std::unique_ptr<CQVInfo> child);

// A process analysis "Line" stored out of the checklist's order: sub-processes "Mixer" (Details
// "Tank 3", not in the checklist), "Conveyor" and "Press"; under "Press" the users
// "Maintenance|Technician" and "Operator" (tasks "Load parts" and "Start up"); under "Load parts" the
// hazards "Shock" (Electrical) and "Crushing" (Mechanical).
std::unique_ptr<CAnalysisInfo> MachineryAnalysis();

// The names of root's subtree in displayed order, each indented by two blanks per level.
QStringList DisplayedNames(const CQVInfo &root);

// What the machinery analysis shows once arranged: the same order in the tree and in the text.
QStringList ArrangedMachineryNames();
