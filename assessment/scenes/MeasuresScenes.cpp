// The pictures of the risk-reduction measures pane with its methods menu open, the methods editor and
// the dialogs its Edit buttons open, the section bar, and the zoom and analysis review dialogs.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/dialogs/AnalysisReviewDlg.h"
#include "assessment/dialogs/EditRiskReductionMethodsDlg.h"
#include "assessment/dialogs/ZoomDlg.h"
#include "assessment/panes/RiskReductionPane.h"
#include "assessment/panes/SectionBar.h"
#include "core/records/HazardInfo.h"
#include "library/DynamicChecklist.h"
#include "scenes/SceneRegistry.h"
#include "ui/ListCtrlOD.h"
#include "ui/UiHelpers.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A pane's owner for a picture: nothing is edited.
class CSceneOwner final : public IDetailsPaneOwner
{
public:
    bool SetCellValue(int, int, const QVariant &, int, int) override { return false; }
    void PostRequest(int, int) override { }
    void MoveCurrentCell(int) override { }
    void ShowRiskScoringWindow(int) override { }
    // A reference can't be null and there is no grid to hand out, so a call ends the process.
    // Scenes using this owner must keep to actions that never ask for the grid.
    CAssessmentGrid &GetAssessmentGrid() override { std::abort(); }
};

void FillMethods(CDynamicChecklist &checklist)
{
    const int methods = ChecklistLists::RISK_REDUCTION;
    const std::pair<QString, QStringList> categories[] = {
        {u"Guards"_s, {u"Fixed guard"_s, u"Interlocked guard"_s, u"Interlocked guard with guard locking"_s}},
        {u"Protective devices"_s,
            {u"Light curtain"_s, u"Two-hand control"_s, u"Pressure-sensitive mat"_s, u"Enabling device"_s}},
        {u"Information for use"_s, {u"Warning sign"_s, u"Operating instructions"_s, u"Training"_s}},
    };
    for (const auto &[category, names] : categories) {
        // The category goes in before its methods, because AddSubItem finds the parent by the
        // category's name.
        checklist.AddItem(methods, category, false);
        for (const QString &name : names)
            checklist.AddSubItem(methods, category, name, false);
    }
}

QImage RenderMeasuresPaneMenu(const SSceneContext &)
{
    CDynamicChecklist checklist;
    FillMethods(checklist);
    CSceneOwner owner;
    CRiskReductionPane pane(owner, checklist);
    CHazardInfo hazard(u"Crushing"_s, QString(), u"Mechanical"_s, 0);
    // Set before LoadFromItem, so that the pane is loaded with the text.
    hazard.m_measures = u"Fixed guard over the drive belt"_s;
    pane.LoadFromItem(&hazard);
    // Taken before the menu opens; its size is the starting area of the composed picture.
    QImage paneImage = GrabWidget(pane, QSize(720, 170));
    QImage picture;
    // The menu and its open category drop down in windows of their own: they are painted onto the
    // pane's picture where they show.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QTest::keyClick(menu, Qt::Key_2);
        // A second zero timer lets the event loop handle what the key press started before the
        // open popup is looked up. menu is captured by value because it is a local of the outer
        // lambda, which has returned by then.
        QTimer::singleShot(0, [&, menu] {
            auto *category = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            const QPoint origin = pane.mapToGlobal(QPoint(0, 0));
            QRect area(QPoint(0, 0), paneImage.size());
            for (QMenu *popup : {menu, category}) {
                if (popup)
                    area |= popup->geometry().translated(-origin);
            }
            // The area joins the pane and its popups in pane coordinates, so it can start left of
            // or above the pane. For a 720 by 170 pane and a 200 by 100 menu at (-20, 150), it
            // starts at (-20, 0) and measures 740 by 250; the pane is then drawn at (20, 0) and
            // the menu at (0, 150).
            picture = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(pane.palette().color(QPalette::Window));
            QPainter painter(&picture);
            painter.drawImage(-area.topLeft(), paneImage);
            for (QMenu *popup : {menu, category}) {
                if (popup)
                    painter.drawPixmap(popup->geometry().topLeft() - origin - area.topLeft(), popup->grab());
            }
            painter.end();
            // The category closes before the menu it dropped from.
            if (category)
                category->close();
            menu->close();
        });
    });
    // Comes after the timer is queued, since the callbacks run from the event loop while the menu
    // is open. They hold references to this function's locals and fill picture, so they have to
    // finish before this call returns.
    pane.ShowMethodsMenu(-1, -1);
    return picture;
}

QImage RenderMethodsEditor(const SSceneContext &)
{
    CDynamicChecklist checklist;
    FillMethods(checklist);
    CEditRiskReductionMethodsDlg dlg(checklist);
    return GrabWidget(dlg);
}

// The edit dialogs as the editor's Edit buttons open them, for a method and for a category.
QImage RenderMethodsEditorEdits(const SSceneContext &)
{
    CDynamicChecklist checklist;
    FillMethods(checklist);
    CEditRiskReductionMethodsDlg dlg(checklist);
    dlg.show();
    auto *methods = qobject_cast<CListCtrlOD *>(FindControlById(&dlg, CEditRiskReductionMethodsDlg::IDC_METHODS));
    // Model rows count from 0, so this makes the second method in the list current.
    if (methods)
        methods->setCurrentIndex(methods->model()->index(1, 0));
    std::vector<std::pair<QString, QImage>> pictures;
    const std::pair<QString, int> edits[] = {{u"Edit method"_s, CEditRiskReductionMethodsDlg::IDC_EDIT_METHOD},
        {u"Edit category"_s, CEditRiskReductionMethodsDlg::IDC_EDIT_CATEGORY}};
    for (const auto &[caption, id] : edits) {
        // Queued before the click, because a modal dialog holds up the click until it closes; the
        // callback runs inside the dialog's own event loop. The caption is copied, while pictures
        // is shared by both rounds.
        QTimer::singleShot(0, [&pictures, caption] {
            if (auto *edit = qobject_cast<CEditItemDlg *>(QApplication::activeModalWidget())) {
                pictures.emplace_back(caption, GrabWidget(*edit));
                // Ends the dialog as a cancel would, which lets the click return and the loop go
                // on to the next button.
                edit->reject();
            }
        });
        if (auto *button = qobject_cast<QPushButton *>(FindControlById(&dlg, id)))
            button->click();
    }
    // Holds the pictures in the order of edits; a button that opened no edit dialog adds none.
    return ComposeRow(pictures);
}

QImage RenderSectionBar(const SSceneContext &)
{
    CSceneOwner owner;
    std::vector<std::pair<QString, QImage>> pictures;
    for (const bool hidden : {false, true}) {
        // The hidden state is given at construction, so each picture gets a bar of its own. The
        // width is fixed at 500 and the height is the bar's own size hint.
        CSectionBar bar(owner, hidden);
        pictures.emplace_back(hidden ? u"Details pane hidden"_s : u"Details pane shown"_s,
            GrabWidget(bar, QSize(500, bar.sizeHint().height())));
    }
    return ComposeRow(pictures);
}

QImage RenderZoomDialog(const SSceneContext &)
{
    CZoomDlg dlg(nullptr, 130, 0);
    return GrabWidget(dlg);
}

QImage RenderAnalysisReview(const SSceneContext &)
{
    CAnalysisReviewDlg dlg;
    return GrabWidget(dlg);
}

void RegisterMeasuresScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-measures-pane-menu"_s, RenderMeasuresPaneMenu);
    registry.Add(u"assessment-methods-editor"_s, RenderMethodsEditor);
    registry.Add(u"assessment-methods-editor-edits"_s, RenderMethodsEditorEdits);
    registry.Add(u"assessment-section-bar"_s, RenderSectionBar);
    registry.Add(u"assessment-zoom-dialog"_s, RenderZoomDialog);
    registry.Add(u"assessment-analysis-review"_s, RenderAnalysisReview);
}

// The register function has internal linkage, so other source files can't name it; this object
// passes its address on when it is constructed during static initialisation.
const CSceneRegistration registration(&RegisterMeasuresScenes);

} // namespace
