#include "scenes/WindowConventions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "ui/ReadOnlyLook.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString LONG_TEXT = u"A caption far too long for a narrow control"_s;

void Show(QWidget &window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
}

TEST(WindowConventions, CutTextsNamesTextsWiderThanTheirControls)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *fitting = new QLabel(LONG_TEXT);
    layout->addWidget(fitting);
    auto *cut = new QLabel(LONG_TEXT);
    cut->setObjectName(u"cutLabel"_s);
    cut->setFixedWidth(60);
    layout->addWidget(cut);
    auto *wrapped = new QLabel(LONG_TEXT + u' ' + LONG_TEXT);
    wrapped->setWordWrap(true);
    wrapped->setFixedWidth(120);
    layout->addWidget(wrapped);
    auto *squeezed = new QLabel(LONG_TEXT + u' ' + LONG_TEXT);
    squeezed->setObjectName(u"squeezedLabel"_s);
    squeezed->setWordWrap(true);
    squeezed->setFixedSize(120, squeezed->fontMetrics().height());
    layout->addWidget(squeezed);
    auto *check = new QCheckBox(LONG_TEXT);
    check->setObjectName(u"cutCheck"_s);
    check->setFixedWidth(80);
    layout->addWidget(check);
    layout->addWidget(new QPushButton(u"&Open"_s));
    auto *button = new QPushButton(LONG_TEXT);
    button->setObjectName(u"cutButton"_s);
    button->setFixedWidth(70);
    layout->addWidget(button);
    auto *tabs = new QTabWidget;
    tabs->addTab(new QWidget, u"First page"_s);
    tabs->addTab(new QWidget, LONG_TEXT);
    tabs->setFixedWidth(200);
    layout->addWidget(tabs);
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({u"Name"_s, LONG_TEXT});
    auto *table = new QTableView;
    table->setModel(&model);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setColumnWidth(0, 100);
    table->setColumnWidth(1, 60);
    layout->addWidget(table);
    Show(window);

    const QStringList found = CutTexts(window);
    const QStringList expected = {
        u"cutLabel"_s, u"squeezedLabel"_s, u"cutCheck"_s, u"cutButton"_s, u"QTabBar"_s, u"column 1"_s};
    for (const QString &part : expected)
        EXPECT_EQ(found.filter(part).size(), 1) << part.toStdString() << " in\n" << found.join(u'\n').toStdString();
    EXPECT_EQ(found.size(), expected.size()) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.filter(u"cutLabel"_s).value(0).contains(u'"' + LONG_TEXT + u'"'))
        << found.join(u'\n').toStdString();
}

TEST(WindowConventions, SharedMnemonicsNamesTheLetterAndItsControls)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(u"&Open"_s));
    layout->addWidget(new QCheckBox(u"&Only new"_s));
    layout->addWidget(new QPushButton(u"&Close"_s));
    Show(window);
    EXPECT_EQ(SharedMnemonics(&window), QStringList{u"alt+o: &Open, &Only new"_s});
}

// Two items of one menu with one letter are named, in a menu and in a menu bar; items that are hidden,
// or in another menu, do not count.
TEST(WindowConventions, SharedMenuMnemonicsNamesTheLetterAndItsItems)
{
    QMainWindow window;
    QMenu *edit = window.menuBar()->addMenu(u"&Edit"_s);
    edit->addAction(u"&Remove Selected Item From Filter"_s);
    edit->addAction(u"Copy &Row"_s);
    edit->addAction(u"&Copy"_s);
    edit->addAction(u"&Cut"_s)->setVisible(false);
    QMenu *view = window.menuBar()->addMenu(u"&View"_s);
    view->addAction(u"&Copy"_s);
    window.menuBar()->addMenu(u"E&xtras"_s);
    window.menuBar()->addMenu(u"&Extras"_s);
    EXPECT_EQ(
        SharedMenuMnemonics(*edit), QStringList{u"alt+r: \"Edit\": &Remove Selected Item From Filter, Copy &Row"_s});
    EXPECT_EQ(SharedMenuMnemonicsIn(window),
        QStringList({u"alt+e: the menu bar: &Edit, &Extras"_s,
            u"alt+r: \"Edit\": &Remove Selected Item From Filter, Copy &Row"_s}));
}

// A main window's pages may not take a letter of its menu bar, on the page shown or on one hidden
// behind it; a hidden menu leaves its letter to the pages, and a dialog's controls are its own.
TEST(WindowConventions, MenuMnemonicsTakenNamesControlsWithAMenusLetter)
{
    QMainWindow window;
    window.menuBar()->addMenu(u"&File"_s);
    window.menuBar()->addMenu(u"T&ools"_s);
    window.menuBar()->addMenu(u"&Window"_s)->menuAction()->setVisible(false);
    auto *pages = new QTabWidget;
    auto *shown = new QWidget;
    auto *shownLayout = new QVBoxLayout(shown);
    auto *description = new QLineEdit;
    auto *label = new QLabel(u"Description of the safety &function:"_s);
    label->setBuddy(description);
    shownLayout->addWidget(label);
    shownLayout->addWidget(description);
    shownLayout->addWidget(new QLabel(u"&Free text"_s)); // no buddy: Alt+F is not its
    shownLayout->addWidget(new QPushButton(u"&Width"_s));
    auto *hidden = new QWidget;
    auto *hiddenLayout = new QVBoxLayout(hidden);
    hiddenLayout->addWidget(new QPushButton(u"S&ource"_s));
    hiddenLayout->addWidget(new QPushButton(u"&Next"_s));
    pages->addTab(shown, u"&General"_s);
    pages->addTab(hidden, u"&Assessment"_s);
    window.setCentralWidget(pages);
    QDialog dialog(&window);
    new QPushButton(u"&Find"_s, &dialog);
    Show(window);

    const QStringList found = MenuMnemonicsTaken(window);
    ASSERT_EQ(found.size(), 2) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.filter(u"alt+f: QLabel \"Description of the safety &function:\""_s).size() == 1)
        << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.filter(u"(hidden) takes the letter of the menu \"T&ools\""_s).size() == 1)
        << found.join(u'\n').toStdString();

    QDialog plain;
    new QPushButton(u"&File"_s, &plain);
    EXPECT_TRUE(MenuMnemonicsTaken(plain).isEmpty());
}

TEST(WindowConventions, PlainReadOnlyFieldsNamesFieldsThatLookEditable)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *bare = new QLineEdit(u"bare"_s);
    bare->setReadOnly(true);
    layout->addWidget(bare);
    auto *looked = new QLineEdit(u"looked"_s);
    SetReadOnlyLook(looked);
    layout->addWidget(looked);
    auto *notes = new QPlainTextEdit;
    notes->setObjectName(u"notes"_s);
    notes->setReadOnly(true);
    layout->addWidget(notes);
    auto *lookedNotes = new QPlainTextEdit;
    SetReadOnlyLook(lookedNotes);
    layout->addWidget(lookedNotes);
    layout->addWidget(new QLineEdit(u"editable"_s));
    layout->addWidget(new QTextBrowser); // a help viewer reads like a page
    Show(window);

    const QStringList found = PlainReadOnlyFields(window);
    ASSERT_EQ(found.size(), 2) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found[0].startsWith(u"QLineEdit \"bare\""_s)) << found[0].toStdString();
    EXPECT_TRUE(found[0].contains(u"has the colour of a field to type in and stops Tab"_s)) << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith(u"QPlainTextEdit notes"_s)) << found[1].toStdString();
}

TEST(WindowConventions, TabOrderAgainstLayoutNamesStepsBackwards)
{
    QDialog window;
    auto *grid = new QGridLayout(&window);
    // Created right before left on the first row, as a dialog that adds a field later might.
    auto *right = new QLineEdit(u"right"_s, &window);
    auto *left = new QLineEdit(u"left"_s, &window);
    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    // Two group boxes side by side: the chain finishes the left one before the right one.
    auto *first = new QGroupBox(u"First"_s);
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(new QLineEdit(u"first top"_s));
    firstLayout->addWidget(new QLineEdit(u"first bottom"_s));
    auto *second = new QGroupBox(u"Second"_s);
    auto *secondLayout = new QVBoxLayout(second);
    secondLayout->addWidget(new QLineEdit(u"second top"_s));
    secondLayout->addWidget(new QLineEdit(u"second bottom"_s));
    grid->addWidget(first, 1, 0);
    grid->addWidget(second, 1, 1);
    grid->addWidget(new QPushButton(u"OK"_s), 2, 1);
    Show(window);

    const QStringList found = TabOrderAgainstLayout(window);
    ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found[0].startsWith(u"QLineEdit \"left\""_s)) << found[0].toStdString();
    EXPECT_TRUE(found[0].contains(u"follows QLineEdit \"right\""_s)) << found[0].toStdString();

    QWidget::setTabOrder(left, right);
    EXPECT_EQ(TabOrderAgainstLayout(window), QStringList()) << TabOrderAgainstLayout(window).join(u'\n').toStdString();
}

} // namespace
