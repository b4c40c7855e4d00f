// The pictures of the Assess and Reduce Risk page: the sample analysis in the assessment grid, once as
// it opens and once with a factor's list dropped down.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/scenes/SampleOnPage.h"
#include "core/document/QuillestraDoc.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 560);

QImage RenderAssessmentPage(const SSceneContext &context)
{
    SSampleOnPage sample;
    if (!sample.Open(context))
        return {};
    return GrabWidget(*sample.sheet, SHEET_SIZE, &sample.page->GridView());
}

// The list drops down in a window of its own: it is painted onto the page's picture under its cell, kept
// inside the page as a desktop keeps it on the screen, whatever the size of the screen the picture is
// taken on.
QImage RenderOpenFactorList(const SSceneContext &context)
{
    SSampleOnPage sample;
    if (!sample.Open(context))
        return {};
    GrabWidget(*sample.sheet, SHEET_SIZE, &sample.page->GridView());
    CGridView &view = sample.page->GridView();
    const int col = sample.page->Core().FindColumn(AssessColumn::INITIAL_FACTOR_1);
    int row = 1;
    while (row <= view.Grid().GetRowCount() && !sample.page->Core().GetRowRecord(row)->hazard)
        ++row;
    if (col <= 0 || row > view.Grid().GetRowCount())
        return {};
    const QModelIndex index = view.Model().IndexOfCell(row, col);
    view.scrollTo(index);
    view.setCurrentIndex(index);
    view.edit(index);
    auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
    if (!combo)
        return {};
    combo->showPopup();
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    QImage picture = sample.sheet->grab().toImage();
    QWidget *popup = combo->view()->window();
    if (popup && popup != sample.sheet.get() && popup->isVisible()) {
        QPainter painter(&picture);
        QPoint at = combo->mapTo(sample.sheet.get(), QPoint(0, combo->height()));
        at.setX(std::clamp(at.x(), 0, std::max(0, sample.sheet->width() - popup->width())));
        painter.drawPixmap(at, popup->grab());
    }
    combo->hidePopup();
    return picture;
}

void RegisterAssessmentScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-page"_s, RenderAssessmentPage);
    registry.Add(u"assessment-page-open-list"_s, RenderOpenFactorList);
}

const CSceneRegistration registration(&RegisterAssessmentScenes);

} // namespace
