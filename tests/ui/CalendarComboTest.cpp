#include "ui/CalendarCombo.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/services/LocaleService.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/CalendarWnd.h"
#include "ui/CheckCombo.h"
#include "ui/ControlFactory.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int IDC_BEFORE = 1000;
constexpr int IDC_DATE = 1001;
constexpr int IDC_AFTER = 1002;

// A shown dialog: a plain edit, the date field, a plain edit; the date field focused. Dates are
// day-month-year with dots.
class CalendarComboDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_dialog);
        for (int id : {IDC_BEFORE, IDC_DATE, IDC_AFTER}) {
            QWidget *control =
                id == IDC_DATE ? static_cast<QWidget *>(new CCalendarCombo(&m_dialog)) : new QLineEdit(&m_dialog);
            control->setProperty("id", id);
            layout->addWidget(control);
        }
        m_dialog.show();
        QApplication::setActiveWindow(&m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        Combo()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
    }

    CCalendarCombo *Combo() { return FindControl<CCalendarCombo>(&m_dialog, IDC_DATE); }
    QLineEdit *Edit() { return FindControl<QLineEdit>(Combo(), CDropButtonEdit::EDIT_ID); }

    CScopedLocaleService m_locale;
    QDialog m_dialog;
};

} // namespace

TEST_F(CalendarComboDialog, F4DropsTheCalendarOnTheTypedDateAndEscapeClosesIt)
{
    QSignalSpy notified(Combo(), &CDropButtonEdit::notify);
    QTest::keyClicks(Edit(), u"15.03.24"_s);
    QTest::keyClick(Edit(), Qt::Key_F4);
    ASSERT_TRUE(Combo()->IsDroppedDown());
    EXPECT_EQ(Combo()->GetCalendar()->GetDate(), QDate(2024, 3, 15));

    QTest::keyClick(Combo()->GetCalendar(), Qt::Key_Escape);
    EXPECT_FALSE(Combo()->IsDroppedDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
    ASSERT_FALSE(notified.isEmpty());
    EXPECT_EQ(notified.last().at(0).toInt(), CDropButtonEdit::NOTIFY_CLOSE_UP);
    EXPECT_EQ(Edit()->text(), u"15.03.24"_s);
}

// A field that ends with its calendar open and active (its dialog ended by the program, a window
// manager that activates the calendar) ends quietly: the focus that leaves the closing calendar no
// longer reaches the part of the field that is already gone.
TEST_F(CalendarComboDialog, EndsWhileItsCalendarIsOpenAndActive)
{
    QTest::keyClick(Edit(), Qt::Key_F4);
    ASSERT_TRUE(Combo()->IsDroppedDown());
    QApplication::setActiveWindow(Combo()->GetCalendar());
    Edit()->setFocus(Qt::OtherFocusReason);
    delete Combo();
    EXPECT_EQ(FindControl<CCalendarCombo>(&m_dialog, IDC_DATE), nullptr);
}

TEST_F(CalendarComboDialog, ADayPickedInTheCalendarFillsTheField)
{
    Edit()->setText(u"10.03.2024"_s);
    QTest::keyClick(Edit(), Qt::Key_F4);
    CCalendarWnd *calendar = Combo()->GetCalendar();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
    QSignalSpy notified(Combo(), &CDropButtonEdit::notify);

    // The 31st's cell depends on the day the locale starts its weeks on.
    const int cell = FirstWeekday(QDate(2024, 3, 1), calendar->locale().firstDayOfWeek()) + 30;
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->GetLayout().CellRect(cell).center());
    EXPECT_FALSE(Combo()->IsDroppedDown());
    EXPECT_EQ(Combo()->GetDate(), QDate(2024, 3, 31));
    EXPECT_EQ(Edit()->text(), u"31.03.2024"_s);
    QList<int> codes;
    for (const QList<QVariant> &args : notified)
        if (args.at(0).toInt() != CDropButtonEdit::NOTIFY_EDIT_CHANGE)
            codes << args.at(0).toInt();
    const QList<int> expected = {
        CCalendarCombo::NOTIFY_SEL_END_OK, CCalendarCombo::NOTIFY_DATE_CHANGED, CCalendarCombo::NOTIFY_DAY_PICKED};
    EXPECT_EQ(codes, expected);
}

TEST_F(CalendarComboDialog, TabLeavesTheWholeControl)
{
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FindControl<QLineEdit>(&m_dialog, IDC_AFTER)->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
    QTest::keyClick(Edit(), Qt::Key_Backtab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FindControl<QLineEdit>(&m_dialog, IDC_BEFORE)->hasFocus(); }));
}

TEST_F(CalendarComboDialog, TextThatIsNoDayEmptiesTheField)
{
    const std::pair<QString, QString> cases[] = {
        {u"29.02.2024"_s, u"29.02.2024"_s},
        {u"31.12.2040"_s, u"31.12.2040"_s},
        {u"29.02.2023"_s, QString()},
        {u"31.04.2024"_s, QString()},
        {u"tomorrow"_s, QString()},
        {QString(), QString()},
    };
    for (const auto &[text, shown] : cases) {
        Combo()->SetText(text);
        EXPECT_EQ(Combo()->GetText(), shown) << text.toStdString();
    }
}

TEST_F(CalendarComboDialog, ReadOnlyOrDisabledItHasNoButtonAndDoesNotDrop)
{
    const int fullWidth = Combo()->width() - 2;
    EXPECT_EQ(Edit()->width(), fullWidth - CDropButtonEdit::BUTTON_WIDTH);
    Combo()->SetReadOnly(true);
    EXPECT_EQ(Edit()->width(), fullWidth);
    QTest::keyClick(Edit(), Qt::Key_F4);
    EXPECT_FALSE(Combo()->IsDroppedDown());
    Combo()->SetReadOnly(false);
    Combo()->setEnabled(false);
    EXPECT_EQ(Edit()->width(), fullWidth);
    Combo()->setEnabled(true);
    EXPECT_EQ(Edit()->width(), fullWidth - CDropButtonEdit::BUTTON_WIDTH);
}

// Read-only, the field looks like every read-only field and Tab passes it; editable again, it looks
// and answers as before.
TEST_F(CalendarComboDialog, ReadOnlyItLooksReadOnlyAndTabPassesIt)
{
    const auto base = [this] { return Edit()->palette().color(QPalette::Active, QPalette::Base); };
    const QColor window = Edit()->palette().color(QPalette::Active, QPalette::Window);
    const QColor editable = base();
    ASSERT_NE(editable, window);
    Combo()->SetReadOnly(true);
    EXPECT_EQ(base(), window);
    EXPECT_EQ(Edit()->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Combo()->focusPolicy(), Qt::ClickFocus);
    Combo()->SetReadOnly(false);
    EXPECT_EQ(base(), editable);
    EXPECT_EQ(Combo()->focusPolicy(), Qt::StrongFocus);
}

TEST_F(CalendarComboDialog, TheDropButtonTogglesTheCalendar)
{
    const QPoint button = Combo()->GetButtonRect().center();
    QTest::mouseClick(Combo(), Qt::LeftButton, {}, button);
    ASSERT_TRUE(Combo()->IsDroppedDown());
    QTest::mouseClick(Combo(), Qt::LeftButton, {}, button);
    EXPECT_FALSE(Combo()->IsDroppedDown());
}

TEST(ControlFactory, MakesTheControlsOfTheRegisteredClassNames)
{
    QWidget parent;
    QWidget *field = CreateRegisteredControl(u"ComboBoxCalendar"_s, &parent, 1);
    ASSERT_NE(qobject_cast<CCalendarCombo *>(field), nullptr);
    // A drop-down template style gives a read-only edit field.
    EXPECT_TRUE(static_cast<CCalendarCombo *>(field)->GetEdit()->isReadOnly());
    EXPECT_NE(qobject_cast<CCalendarWnd *>(CreateRegisteredControl(u"CDICalendarWnd"_s, &parent)), nullptr);
    EXPECT_NE(qobject_cast<CCheckCombo *>(CreateRegisteredControl(u"ComboCheck"_s, &parent)), nullptr);
    EXPECT_EQ(CreateRegisteredControl(u"Edit"_s, &parent), nullptr);
}
