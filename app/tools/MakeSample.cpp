// Writes the sample analysis bundled with the program (resources/samples/sample.qlx) with the
// program's own records and document, so that the sample is always a file this program writes, and the
// checklist that holds the sample's users, tasks, hazard categories and hazards as permanent entries
// (resources/samples/Library/Sample.qvd), so that a library with it shows none of them as temporary.
// The sample names the checklist and the risk scoring system that the first-run set-up makes active
// when its defaults are taken, as the program's default library holds them: opened after that set-up,
// it asks nothing about either.
// Given a third path, it also writes the process template the new-analysis wizard offers
// (resources/templates/Packaging line.qlx): the structure of a process analysis without hazards, over
// the same checklist and risk scoring system, so that an analysis started from it over the library the
// set-up fills asks nothing either.
//
//     quill_make_sample <analysis path> <checklist path> [<template path>]

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "core/document/QLXDocManager.h"
#include "core/document/QLXDocTemplate.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "platform/profile/Profile.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample is scored with the base system, which has two factors: the third level stays unset (-1),
// as the program leaves it, so that a paste within the sample finds nothing to clear.
struct SHazard
{
    QString name, cause, category, measures, responsible;
    std::array<qint32, 3> initial, final;
    qint32 status;
};

void AddTask(CQVInfo &user, const QString &name, std::initializer_list<SHazard> hazards)
{
    CQVInfo *task = user.AddChild(std::make_unique<CTaskInfo>(name, 0), false);
    for (const SHazard &h : hazards) {
        auto hazard = std::make_unique<CHazardInfo>(h.name, h.cause, h.category, 0);
        hazard->m_measures = h.measures;
        hazard->m_personResponsible = h.responsible;
        hazard->m_initialLevels = h.initial;
        hazard->m_finalLevels = h.final;
        // As the program leaves them: a final level set to one of its own no longer follows its
        // initial level, while one nobody set, or one equal to it, still does.
        for (size_t k = 0; k < h.final.size(); ++k)
            hazard->m_finalFollowsInitial[k] = h.final[k] < 0 || h.final[k] == h.initial[k];
        hazard->m_status = h.status;
        task->AddChild(std::move(hazard), false);
    }
}

std::unique_ptr<CAnalysisInfo> SampleAnalysis()
{
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetName(u"Sample hydraulic press"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    root->SetDescription(u"40-tonne press for sheet metal parts, hand-fed"_s);
    root->SetCompany(u"Example Works"_s);
    root->SetFacilityLocation(u"Hall 2, cell 4"_s);
    root->SetProductIdentifier(u"HP-40"_s);
    root->SetLifecycleStage(u"Operation"_s);
    root->GetAnalysts() << u"A. Analyst"_s;
    root->SetAssessmentFlag(CAnalysisInfo::DETAILED, 1);
    root->SetLimits(u"Normal operation, set-up and cleaning"_s);
    root->SetSources(u"Operating manual, site visit"_s);

    CQVInfo *operatorUser = root->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    AddTask(*operatorUser,
        u"Load parts"_s,
        {{u"Crushing"_s,
             u"Hands between die and ram"_s,
             u"Mechanical"_s,
             u"Fixed guard and two-hand control"_s,
             u"Maintenance lead"_s,
             {2, 1, -1},
             {0, 0, -1},
             CHazardInfo::STATUS_COMPLETE},
            {u"Ejected part"_s,
                u"Part slips from the die"_s,
                u"Mechanical"_s,
                u"Interlocked front guard"_s,
                u"Supervisor"_s,
                {1, 1, -1},
                {-1, -1, -1},
                CHazardInfo::STATUS_NONE}});
    CQVInfo *maintenance = root->AddChild(std::make_unique<CUserInfo>(u"Maintenance"_s, 0), false);
    AddTask(*maintenance,
        u"Replace die"_s,
        {{u"Shock"_s,
            u"Damaged supply cable"_s,
            u"Electrical"_s,
            u"Lock out before work"_s,
            u"Electrician"_s,
            {1, 0, -1},
            {-1, -1, -1},
            CHazardInfo::STATUS_NONE}});
    return root;
}

// A packaging line in three sub-processes, each with the people who work at it and their usual tasks:
// the start of a process assessment, whose hazards the analyst identifies.
std::unique_ptr<CAnalysisInfo> ProcessTemplate()
{
    auto root = std::make_unique<CProcessAnalysisInfo>();
    root->SetName(u"Packaging line"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    root->SetDescription(u"Template: infeed, filling and palletising of a packaging line"_s);
    root->SetAssessmentFlag(CAnalysisInfo::DETAILED, 1);
    const struct
    {
        QString subProcess;
        QStringList users;
        QStringList tasks;
    } kStations[] = {
        {u"Infeed conveyor"_s, {u"Operator"_s, u"Maintenance technician"_s}, {u"Load cartons"_s, u"Clear jams"_s}},
        {u"Filling station"_s,
            {u"Operator"_s, u"Maintenance technician"_s},
            {u"Change product"_s, u"Clean filler heads"_s}},
        {u"Palletiser"_s, {u"Operator"_s, u"Forklift driver"_s}, {u"Remove full pallets"_s, u"Reset after a stop"_s}},
    };
    for (const auto &station : kStations) {
        CQVInfo *subProcess = root->AddChild(std::make_unique<CSubProcessInfo>(station.subProcess, 0), false);
        for (const QString &user : station.users) {
            CQVInfo *person = subProcess->AddChild(std::make_unique<CUserInfo>(user, 0), false);
            for (const QString &task : station.tasks)
                person->AddChild(std::make_unique<CTaskInfo>(task, 0), false);
        }
    }
    return root;
}

// The checklist that the first-run set-up makes active when its defaults are taken (the industry
// "Machinery" of the default library's IndustryCfg.ini).
const QString kSetupChecklist = u"quillestra short list.qvd"_s;

// Writes analysis to path over the built-in base risk scoring system, which is also the set-up's
// default system. The default library holds it under its current name, and a system saved with the
// analysis under its former one would differ from the library's copy by its name.
bool WriteAnalysis(std::unique_ptr<CAnalysisInfo> analysis, const QString &path)
{
    // A document manager of its own for each file: each analysis starts from a new, empty document.
    CQLXDocManager manager;
    manager.AddDocTemplate(std::make_unique<CQLXDocTemplate>([] { return std::make_unique<CQuillestraDoc>(); }));
    const SBuiltInRiskModel base = GetBaseRiskModelResource(0, CQuillestraDoc::CREATOR_THIS_PRODUCT);
    const QString currentName = SupersededRiskModelName(base.name);
    auto *doc = static_cast<CQuillestraDoc *>(manager.OnFileNew());
    auto *model = doc ? dynamic_cast<CRiskModel *>(doc->GetRiskModel()) : nullptr;
    if (!model || !LoadRiskModelResource(*model, base.resource, currentName.isEmpty() ? base.name : currentName)) {
        std::fprintf(stderr, "quill_make_sample: the built-in risk scoring system could not be loaded\n");
        return false;
    }
    doc->SetAnalysisInfo(std::move(analysis));
    if (!doc->DoSave(path)) {
        std::fprintf(stderr, "quill_make_sample: %s could not be written\n", qPrintable(path));
        return false;
    }
    return true;
}

// The mode that reads and writes every list.
constexpr int ALL_LISTS = 3;

// Written afresh each time, so that the file depends on the sample alone.
bool WriteChecklist(const CAnalysisInfo &analysis, const QString &path, QString *reason)
{
    QFile::remove(path);
    if (!WriteProfileString(path, u"General"_s, u"Description"_s, u"Checklist of the sample analysis"_s, reason))
        return false;
    CDynamicChecklist checklist;
    checklist.Load(ALL_LISTS, path);
    using namespace ChecklistLists;
    checklist.AddItem(USERS, QString(), false);
    const CQVChildArray &users = analysis.GetChildren();
    for (int u = 0; u < users.GetSize(); ++u) {
        const CQVInfo &user = *users.GetAt(u);
        checklist.AddSubItem(USERS, QString(), user.GetName(), false);
        const QString taskGroup = user.GetName() + u'\\' + checklist.GetTaskSectionName();
        checklist.AddItem(TASKS, taskGroup, false);
        for (int t = 0; t < user.GetChildren().GetSize(); ++t) {
            const CQVInfo &task = *user.GetChildren().GetAt(t);
            checklist.AddSubItem(TASKS, taskGroup, task.GetName(), false);
            for (int h = 0; h < task.GetChildren().GetSize(); ++h) {
                const CQVInfo &hazard = *task.GetChildren().GetAt(h);
                checklist.AddItem(HAZARDS, hazard.GetTypeLabel(), false);
                checklist.AddSubItem(HAZARDS, hazard.GetTypeLabel(), hazard.GetName(), false);
            }
        }
    }
    return checklist.Save(reason);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: quill_make_sample <analysis path> <checklist path> [<template path>]\n");
        return 2;
    }
    // Settings of its own: making the sample leaves the developer's settings alone.
    CScopedSettingsStore settings;

    // The sample and the template are saved as the program saves them, with the name of the active
    // checklist: the one the set-up makes active, so that opening them there asks nothing about
    // checklists.
    settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &kSetupChecklist);
    if (!WriteAnalysis(SampleAnalysis(), arguments.at(1)))
        return 1;
    QString reason;
    const auto sample = SampleAnalysis();
    if (!WriteChecklist(*sample, arguments.at(2), &reason)) {
        std::fprintf(stderr,
            "quill_make_sample: %s could not be written: %s\n",
            qPrintable(arguments.at(2)),
            qPrintable(reason));
        return 1;
    }
    if (arguments.size() == 4 && !WriteAnalysis(ProcessTemplate(), arguments.at(3)))
        return 1;
    return 0;
}
