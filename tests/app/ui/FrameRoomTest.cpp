#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/ui/MainFrame.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/QtPrinters.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/StepPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The room a 1024 x 768 screen leaves the main window's client area beside a 64-pixel desktop panel on
// any edge (960 x 768 or 1024 x 704), less a window manager's borders and title bar: both at once.
constexpr QSize kRoom(960 - 4, 704 - 32);

bool IsControl(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(&widget) || qobject_cast<const QLineEdit *>(&widget)
        || qobject_cast<const QComboBox *>(&widget) || qobject_cast<const QAbstractSpinBox *>(&widget)
        || qobject_cast<const QAbstractScrollArea *>(&widget) || qobject_cast<const QTabBar *>(&widget);
}

// Whether widget is the scrolled inside of a scroll area, whose content may lie beyond what shows.
bool IsViewport(const QWidget &widget)
{
    const auto *area =
        widget.parentWidget() ? qobject_cast<const QAbstractScrollArea *>(widget.parentWidget()) : nullptr;
    return area && area->viewport() == &widget;
}

// The shown controls of window that do not show whole: each control's rectangle against the parts of its
// parents that show, up to the window; what lies inside a scroll area scrolls into sight.
QStringList ControlsCutOff(QWidget &window)
{
    QStringList cut;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !IsControl(*widget))
            continue;
        const QRect rect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        QRect shown = rect;
        const QWidget *parent = widget->parentWidget();
        for (; parent && parent != &window && !IsViewport(*parent); parent = parent->parentWidget())
            shown = shown.intersected(QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size()));
        if (parent == &window)
            shown = shown.intersected(window.rect());
        if (shown != rect) {
            const auto *button = qobject_cast<const QAbstractButton *>(widget);
            const auto *label = qobject_cast<const QLabel *>(widget);
            const QString text = button ? button->text() : label ? label->text() : QString();
            cut << u"%1 \"%2\" (%3) at %4,%5 %6x%7 shows %8x%9"_s
                       .arg(QString::fromLatin1(widget->metaObject()->className()), text, widget->objectName())
                       .arg(rect.x())
                       .arg(rect.y())
                       .arg(rect.width())
                       .arg(rect.height())
                       .arg(shown.width())
                       .arg(shown.height());
        }
    }
    return cut;
}

class FrameRoomTest : public ProgramTestBase
{
protected:
    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }

    // Lets the window lay out what changed, then expects every control to show whole.
    void ExpectNothingCutOff(const std::string &where)
    {
        static_cast<void>(QTest::qWaitFor([] { return false; }, 50));
        const QStringList cut = ControlsCutOff(*Frame());
        EXPECT_TRUE(cut.isEmpty()) << where << ":\n" << cut.join(u'\n').toStdString();
    }
};

} // namespace

// The main window can be made as small as that room, and on every page, on the panes of every level of
// the analysis tree and on every topic of the alternative method, nothing is cut off: "Move down",
// "Next >>" and the rest show whole.
TEST_F(FrameRoomTest, EveryPageAndPaneLaysOutInTheRoomOfASmallScreenBesideAPanel)
{
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Frame()->showNormal();
    Frame()->resize(kRoom);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Frame()->size() == kRoom; }, 2000))
        << "the window cannot be made " << kRoom.width() << "x" << kRoom.height() << ": its content needs "
        << Frame()->minimumSizeHint().width() << "x" << Frame()->minimumSizeHint().height();

    CQuillestraPropertySheet &sheet = Sheet();
    for (int page = 1; page < CQuillestraPropertySheet::PAGE_COUNT; ++page) {
        sheet.ShowPage(page);
        ExpectNothingCutOff("page " + std::to_string(page));
    }

    sheet.ShowPage(0);
    CAnalysisPropertyPage &identify = sheet.GetAnalysisPage();
    identify.OnExpandAll();
    CObjectTreeCtrl &tree = identify.GetTree();
    std::set<std::string> panes;
    for (QModelIndex index = tree.model()->index(0, 0); index.isValid(); index = tree.indexBelow(index)) {
        tree.setCurrentIndex(index);
        ASSERT_TRUE(QTest::qWaitFor([&] { return identify.GetDetailsPane() != nullptr; }, 2000));
        const std::string pane = identify.GetDetailsPane()->metaObject()->className();
        if (panes.insert(pane).second)
            ExpectNothingCutOff(pane + " of " + index.data().toString().toStdString());
    }
    EXPECT_GE(panes.size(), size_t(3)) << "the tree showed few kinds of panes";

    sheet.ShowPage(3);
    auto &alternative = *static_cast<CAltMethodPropertyPage *>(sheet.GetSheetPage(3));
    for (const auto &row : CAMNodeTable::Get().GetRows()) {
        alternative.SelectNode(row.node);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return alternative.GetSelectedNode() == row.node && alternative.GetCurrentPane(); }, 2000));
        ExpectNothingCutOff("alternative method topic " + std::to_string(row.node));
    }
}
