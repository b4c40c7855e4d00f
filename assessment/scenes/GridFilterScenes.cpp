// The pictures of the grid filter: its menu dropped from the filter button with the Hazard popup open,
// and the grid filtered by a risk level, whose header shows the filtered colour.

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridFilterMenu.h"
#include "assessment/scenes/SampleOnPage.h"
#include "core/document/QuillestraDoc.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 560);

// The menu and its Hazard popup drop down in windows of their own: they are painted onto the page's
// picture where they show.
QImage RenderFilterMenu(const SSceneContext &context)
{
    SSampleOnPage sample;
    if (!sample.Open(context))
        return {};
    const QImage pageImage = GrabWidget(*sample.sheet, SHEET_SIZE, &sample.page->GridView());
    QToolButton *button = nullptr;
    for (auto *candidate : sample.page->findChildren<QToolButton *>()) {
        if (candidate->property("id").toInt() == CAssessmentPage::IDC_FILTER_MENU)
            button = candidate;
    }
    if (!button)
        return {};
    QImage picture;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QTest::keyClick(menu, Qt::Key_H);
        QTimer::singleShot(0, [&, menu] {
            auto *hazards = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            const QPoint origin = sample.sheet->mapToGlobal(QPoint(0, 0));
            QRect area(QPoint(0, 0), pageImage.size());
            for (QMenu *popup : {menu, hazards}) {
                if (popup)
                    area |= popup->geometry().translated(-origin);
            }
            picture = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(sample.sheet->palette().color(QPalette::Window));
            QPainter painter(&picture);
            painter.drawImage(-area.topLeft(), pageImage);
            for (QMenu *popup : {menu, hazards}) {
                if (popup)
                    painter.drawPixmap(popup->geometry().topLeft() - origin - area.topLeft(), popup->grab());
            }
            painter.end();
            if (hazards && hazards != menu)
                hazards->close();
            menu->close();
        });
    });
    button->click();
    return picture;
}

// The grid filtered by the hazard category of its first row: the other rows are hidden and
// the column's header shows the filtered colour.
QImage RenderFilteredGrid(const SSceneContext &context)
{
    SSampleOnPage sample;
    if (!sample.Open(context))
        return {};
    GrabWidget(*sample.sheet, SHEET_SIZE, &sample.page->GridView());
    CGridCore &grid = sample.page->GridView().Grid();
    const int col = sample.page->Core().FindColumn(AssessColumn::CATEGORY);
    if (col <= 0 || grid.GetRowCount() < 1)
        return {};
    grid.SetCurrentCell(1, col);
    sample.page->OnCommand(CGridFilterMenu::ID_FILTER_BY_SELECTED);
    return GrabWidget(*sample.sheet, SHEET_SIZE, &sample.page->GridView());
}

void RegisterGridFilterScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-filter-menu"_s, RenderFilterMenu);
    registry.Add(u"assessment-filtered-grid"_s, RenderFilteredGrid);
}

const CSceneRegistration registration(&RegisterGridFilterScenes);

} // namespace
