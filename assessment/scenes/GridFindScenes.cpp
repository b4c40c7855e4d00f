// The pictures of the find and replace dialog over the assessment grid: Replace with a search typed
// that the sample's grid does not hold, after Find Next said so.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/RecordClasses.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/GridFindDlg.h"
#include "core/document/QuillestraDoc.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Pictures the find and replace dialog over the sample's assessment grid; two scenes share this
// function and differ only in the replace flag. It opens the sample, types into the dialog's
// fields, clicks Find Next and grabs the dialog alone. A sample that can't be opened gives a null
// image.
QImage RenderGridFind(const SSceneContext &context, bool replace)
{
    CQuillestraDoc doc;
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    auto *page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    page->ResetView(&doc);
    sheet.setCurrentIndex(1);
    page->RefreshGrid(false, false);
    CGridFindDlg dialog(page->GridView().Grid(), replace, &sheet);
    // The first edit is only a starting value; the loop swaps in the one whose id matches and
    // types a replacement text into the others.
    auto *findWhat = dialog.findChild<QLineEdit *>();
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (edit->property("id").toInt() == CGridFindDlg::IDC_FIND_WHAT)
            findWhat = edit;
        else
            QTest::keyClicks(edit, u"fence"_s);
    }
    QTest::keyClicks(findWhat, u"light curtain"_s);
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        // click() runs its handlers before it returns, so the grab below shows the dialog after
        // the search.
        if (button->property("id").toInt() == CGridFindDlg::IDC_FIND_NEXT)
            button->click();
    }
    return GrabWidget(dialog, {}, findWhat);
}

void RegisterGridFindScenes(CSceneRegistry &registry)
{
    registry.Add(
        u"assessment-grid-find"_s, [](const SSceneContext &context) { return RenderGridFind(context, false); });
    registry.Add(
        u"assessment-grid-replace"_s, [](const SSceneContext &context) { return RenderGridFind(context, true); });
}

const CSceneRegistration registration(&RegisterGridFindScenes);

} // namespace
