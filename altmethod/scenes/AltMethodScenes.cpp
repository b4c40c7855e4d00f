// The pictures of the Alternative Method page: the page on each guidance and checklist topic, over the
// sample with a few statements ticked and explained on the screen, and the Next Steps dialog.

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include "altmethod/AMNodeTable.h"
#include "altmethod/AMPaneTable.h"
#include "altmethod/ui/AMNextStepsDlg.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/RecordClasses.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "library/ActiveChecklist.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Tall enough for the longest checklists to show whole.
constexpr QSize SHEET_SIZE(1100, 980);

// The file-name part of a topic's scene: its title in lower case, words joined by "-".
QString SceneName(int node)
{
    QString title = CAMNodeTable::Get().GetTitle(node).toLower();
    title.remove(u'\'');
    return u"alt-method-"_s + title.split(u' ', Qt::SkipEmptyParts).join(u'-');
}

// Ticks the first statement of the pane and explains it, as the analyst does.
void FillFirstStatement(QWidget &pane, const SAMPaneEntry &entry)
{
    for (const SAMControl &control : entry.controls) {
        if (control.kind == AMControlKind::Check) {
            if (auto *box = qobject_cast<QAbstractButton *>(FindControlById(&pane, control.id)))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            break;
        }
    }
    for (const SAMControl &control : entry.controls) {
        if (control.kind == AMControlKind::Edit || control.kind == AMControlKind::LocationEdit) {
            if (auto *edit = qobject_cast<QPlainTextEdit *>(FindControlById(&pane, control.id))) {
                if (edit->isEnabled())
                    QTest::keyClicks(edit, u"Jams are cleared at the infeed while the conveyor runs slowly."_s);
            }
            break;
        }
    }
}

QImage RenderPage(const SSceneContext &context, int node)
{
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    if (!doc.OnOpenDocument(context.sampleAnalysis))
        return {};
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    sheet.OnDocumentChanged(&doc);
    sheet.setCurrentIndex(3);
    auto *page = static_cast<CAltMethodPropertyPage *>(sheet.GetSheetPage(3));
    GrabWidget(sheet, SHEET_SIZE);
    page->SelectNode(node);
    QApplication::processEvents();
    if (const SAMPaneEntry *entry = FindAMPaneEntry(node); entry && page->GetCurrentPane())
        FillFirstStatement(*page->GetCurrentPane(), *entry);
    return GrabWidget(sheet, SHEET_SIZE, &page->GetTree());
}

QImage RenderNextSteps(const SSceneContext &)
{
    CAMNextStepsDlg dialog;
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

void RegisterAltMethodScenes(CSceneRegistry &registry)
{
    for (const SAMPaneEntry &entry : GetAMPaneTable()) {
        const int node = entry.node;
        registry.Add(SceneName(node), [node](const SSceneContext &context) { return RenderPage(context, node); });
    }
    registry.Add(u"alt-method-next-steps"_s, &RenderNextSteps);
}

const CSceneRegistration registration(&RegisterAltMethodScenes);

} // namespace
