// The picture of the assessment grid's context menu, opened by a right click on the Hazard cell of the
// first hazard row, with the entries the page enables there.

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/scenes/SampleOnPage.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 560);

// The menu drops in a window of its own: it is painted onto the page's picture where it shows.
QImage RenderGridContextMenu(const SSceneContext &context)
{
    SSampleOnPage sample;
    if (!sample.Open(context))
        return {};
    CGridView &view = sample.page->GridView();
    GrabWidget(*sample.sheet, SHEET_SIZE, &view);
    CGridCore &grid = view.Grid();
    int row = 1;
    while (row <= grid.GetRowCount() && !sample.page->Core().GetRowRecord(row)->hazard)
        ++row;
    const int col = sample.page->Core().FindColumn(AssessColumn::HAZARD);
    if (row > grid.GetRowCount() || col <= 0)
        return {};
    grid.SetCurrentCell(row, col);
    view.setFocus();
    const QImage pageImage = GrabWidget(*sample.sheet, SHEET_SIZE, &view);
    const QRect cell = view.visualRect(view.Model().IndexOfCell(row, col));
    QImage picture;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QPoint origin = sample.sheet->mapToGlobal(QPoint(0, 0));
        const QRect area = QRect(QPoint(0, 0), pageImage.size()) | menu->geometry().translated(-origin);
        picture = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(sample.sheet->palette().color(QPalette::Window));
        QPainter painter(&picture);
        painter.drawImage(-area.topLeft(), pageImage);
        painter.drawPixmap(menu->geometry().topLeft() - origin - area.topLeft(), menu->grab());
        painter.end();
        menu->close();
    });
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, cell.center());
    return picture;
}

void RegisterGridContextMenuScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-grid-context-menu"_s, RenderGridContextMenu);
}

const CSceneRegistration registration(&RegisterGridContextMenuScenes);

} // namespace
