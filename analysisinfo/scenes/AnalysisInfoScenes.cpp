/*
 * Renders the analysis properties sheet, the new-analysis wizard and the small dialogs around them
 * to images, one per named scene. The registration object at the end passes on
 * RegisterAnalysisInfoScenes, which pairs each scene name with a render callback. A callback
 * builds its data and its window anew, brings the wanted page to the front and returns the grabbed
 * picture. The scenes share no objects, but the risk system scene also writes a program setting.
 * Scenes that check their files or the sample return a null QImage when that preparation fails.
 */
#include "scenes/SceneRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "analysisinfo/FileNameDlg.h"
#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabSheet.h"
#include "analysisinfo/InfoWizardSheet.h"
#include "analysisinfo/NewAnalysisCreatedDlg.h"
#include "analysisinfo/SaveRiskSystemAsDlg.h"
#include "analysisinfo/SavingRiskSystemDlg.h"
#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/settings/SettingsStore.h"
#include "riskscoring/RiskModel.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Files a scene writes carry this date, so that the picture does not change with the day it is taken.
const QDateTime SCENE_FILE_TIME(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);

bool SetSceneFileTime(const QString &path)
{
    // QFile can set a file time only while the file is open. ReadWrite keeps the contents, where
    // WriteOnly alone would truncate them.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(SCENE_FILE_TIME, QFileDevice::FileModificationTime);
}

// The sheet on the tab at index, over a product analysis with its header filled in.
QImage RenderTab(int index)
{
    // Declared before the sheet that is built over it, so it is destroyed after the sheet.
    CProductAnalysisInfo analysis;
    analysis.SetApplication(2);
    analysis.SetName(u"Hydraulic press HP-9"_s);
    analysis.SetDescription(u"Loading, pressing and unloading at station 2"_s);
    analysis.SetCompany(u"Acme Presses Ltd."_s);
    analysis.SetFacilityLocation(u"Hall 2, Northfield plant"_s);
    analysis.SetProductIdentifier(u"HP-9 / 2024-0117"_s);
    analysis.SetLifecycleStage(u"Use and maintenance"_s);
    analysis.GetAnalysts() = {u"A. Moreau"_s, u"J. Okafor"_s};
    analysis.SetLimits(u"Normal operation, setting and cleaning; excludes transport"_s);
    analysis.SetSources(u"Operating manual rev. C, incident log 2023"_s);
    CInfoTabSheet sheet(nullptr, index);
    sheet.BuildTabs(analysis);
    sheet.EnsureInitialized();
    sheet.SetActivePage(index);
    return GrabWidget(sheet);
}

// The Attachments tab over the sample analysis, with a cover form, a drawing and a photo attached.
QImage RenderAttachmentsTab(const SSceneContext &context)
{
    // Every record class an analysis can hold must be linked in to read the file.
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    QTemporaryDir folder;
    if (!folder.isValid() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    // Sizes are in bytes: 48 * 1024 is 49152, and the extra 17 make the second file 358417, not a
    // whole number of kilobytes. The contents are only filler.
    const struct
    {
        const char *name;
        qsizetype bytes;
        bool cover;
    } kFiles[] = {
        {"Risk assessment cover.doc", 48 * 1024, true},
        {"HP-9 guarding layout.pdf", 350 * 1024 + 17, false},
        {"Station 2 light curtain.jpg", 1200 * 1024, false},
    };
    for (const auto &file : kFiles) {
        const QString path = folder.filePath(QString::fromUtf8(file.name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(file.bytes, 'x')) != file.bytes)
            return {};
        // Closing flushes the buffered bytes first; a write reaching the file later would replace
        // the fixed date with the current time.
        out.close();
        // The date is set before AddAttachment gets the path, so the file already carries it when
        // it is attached.
        if (!SetSceneFileTime(path))
            return {};
        doc.AddAttachment(path, true, QString::fromUtf8(file.name), file.cover);
    }
    // The sheet is given a pointer to doc, which is declared earlier and therefore outlives it.
    CInfoTabSheet sheet(nullptr, 0);
    sheet.SetAttachmentsDocument(&doc, true);
    sheet.BuildTabs(*doc.GetAnalysisInfo());
    sheet.EnsureInitialized();
    // The page count is read after BuildTabs, and the Attachments tab is taken to be the last one:
    // with 7 pages it would be index 6.
    const int index = sheet.GetPageCount() - 1;
    sheet.SetActivePage(index);
    return GrabWidget(sheet);
}

const QString kPlantDescription = u"Severity, exposure and avoidance as the plant's safety board agreed"_s;

// The Risk Scoring System tab over the sample analysis, beside a library holding the sample's system
// and a plant standard made from it, the latter the default.
QImage RenderRiskSystemTab(const SSceneContext &context)
{
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    QTemporaryDir library;
    if (!library.isValid() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    // The cast gives null both when there is no model and when it is of another class; either ends
    // the scene.
    auto *system = dynamic_cast<CRiskModel *>(doc.GetRiskModel());
    if (!system)
        return {};
    CRiskModel copy;
    // One object writes both files. It is saved under the sample's own system name first and gets
    // the plant description only afterwards, so that text goes into the second file alone. SetInfo
    // is called on the copy, not on the document's system, which the sheet is given below.
    copy.Copy(*system);
    copy.SaveRmd(library.filePath(system->GetName() + u".rmd"_s));
    copy.SetInfo(3, 0, 0, &kPlantDescription, 0);
    copy.SaveRmd(library.filePath(u"Plant standard 2025.rmd"_s));
    // The first file's name comes from the sample, so the folder is listed, after both saves, to
    // date whatever is in it.
    for (const QString &name : QDir(library.path()).entryList(QDir::Files)) {
        if (!SetSceneFileTime(library.filePath(name)))
            return {};
    }
    // This must equal the file name used in the second save above. It goes into the settings
    // store, not to the sheet, and is written before the tabs are built.
    const QString defaultFile = u"Plant standard 2025.rmd"_s;
    GetSettingsStore().SetValue(104, nullptr, &defaultFile, -1, true);
    CInfoTabSheet sheet(nullptr, CInfoTabSheet::RISK_SYSTEM_PAGE);
    sheet.SetRiskSystem(system, library.path());
    sheet.BuildTabs(*doc.GetAnalysisInfo());
    sheet.EnsureInitialized();
    sheet.SetActivePage(CInfoTabSheet::RISK_SYSTEM_PAGE);
    return GrabWidget(sheet);
}

// The new-analysis wizard on page index, with the shipped templates and two forms.
QImage RenderWizardPage(const SSceneContext &context, int index)
{
    // Opening for writing is enough to create each form as an empty file. The folder is deleted
    // with this object, so it has to last until the picture is grabbed.
    QTemporaryDir forms;
    for (const QString &name : {u"quillestraRiskTemplate.dot"_s, u"Inspection cover.doc"_s}) {
        QFile file(forms.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
    }
    CInfoWizard wizard;
    // The templates folder is found beside the sample's own: a sample in data/samples gives
    // data/samples/../templates, that is data/templates.
    wizard.BuildPages(QFileInfo(context.sampleAnalysis).dir().filePath(u"../templates"_s), forms.path());
    wizard.GetGeneralPage()->m_name = u"Packaging line 3"_s;
    // The general page is filled after BuildPages and before EnsureInitialized. Index 1, the
    // structuring page, is rendered with application 0, the other pages with 3.
    wizard.GetGeneralPage()->m_application = index == 1 ? 0 : 3;
    wizard.EnsureInitialized();
    wizard.SetActivePage(index);
    return GrabWidget(wizard, QSize(680, 460));
}

QImage RenderNewAnalysisCreated(const SSceneContext &)
{
    CNewAnalysisCreatedDlg dialog(u"Packaging line 3"_s, u"Packaging line"_s);
    return GrabWidget(dialog, dialog.sizeHint());
}

QImage RenderFileName(const SSceneContext &)
{
    CFileNameDlg dialog(u"quillestraRiskTemplate.doc"_s);
    dialog.EnsureInitialized();
    dialog.UpdateData(false);
    return GrabWidget(dialog, dialog.sizeHint());
}

void RegisterAnalysisInfoScenes(CSceneRegistry &registry)
{
    // The position of a name is the page index passed to the wizard, so the order must follow the
    // wizard's pages and the count must match the loop bound. Entry 8 becomes
    // new-analysis-wizard-8-risk-scoring-system and renders page 8.
    const char *const wizardPages[] = {"general",
        "structuring",
        "approach",
        "supplemental",
        "analysts",
        "limits",
        "sources",
        "checklist",
        "risk-scoring-system",
        "forms"};
    for (int index = 0; index < 10; ++index) {
        // The index is captured by value, because a callback may run after the loop variable is
        // gone.
        registry.Add(u"new-analysis-wizard-%1-%2"_s.arg(index).arg(QString::fromLatin1(wizardPages[index])),
            [index](const SSceneContext &context) { return RenderWizardPage(context, index); });
    }
    registry.Add(u"new-analysis-created"_s, RenderNewAnalysisCreated);
    registry.Add(u"file-name-dialog"_s, RenderFileName);
    // RenderTab needs no scene context, so these lambdas drop it and fix the tab index instead.
    registry.Add(u"analysis-properties-general"_s, [](const SSceneContext &) { return RenderTab(0); });
    registry.Add(u"analysis-properties-supplemental"_s, [](const SSceneContext &) { return RenderTab(1); });
    registry.Add(u"analysis-properties-names"_s, [](const SSceneContext &) { return RenderTab(2); });
    registry.Add(u"analysis-properties-limits"_s, [](const SSceneContext &) { return RenderTab(3); });
    registry.Add(u"analysis-properties-sources"_s, [](const SSceneContext &) { return RenderTab(4); });
    registry.Add(u"analysis-properties-risk-scoring-system"_s, RenderRiskSystemTab);
    registry.Add(u"analysis-properties-attachments"_s, RenderAttachmentsTab);
    registry.Add(u"risk-system-save-as-618"_s, [](const SSceneContext &) {
        CSaveRiskSystemAsDlg dialog(QString(), u"Press line standard"_s);
        dialog.EnsureInitialized();
        return GrabWidget(dialog);
    });
    registry.Add(u"risk-system-saving-619"_s, [](const SSceneContext &) {
        CSavingRiskSystemDlg dialog(u"Press line standard"_s);
        dialog.EnsureInitialized();
        return GrabWidget(dialog);
    });
}

// RegisterAnalysisInfoScenes is hidden in the unnamed namespace, so this object, constructed
// during static initialization, is what makes it reachable from outside.
const CSceneRegistration registration(&RegisterAnalysisInfoScenes);

} // namespace
