#include "ui/TextEditCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString TextOf(const QWidget *control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *spin = qobject_cast<const QSpinBox *>(control))
        return spin->text();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    return static_cast<const QPlainTextEdit *>(control)->toPlainText();
}

// A dialog whose text controls of every kind sit beside a Ctrl+Y shortcut of the dialog's own.
class TextEditCommands : public testing::Test
{
protected:
    TextEditCommands()
    {
        auto *layout = new QVBoxLayout(&dialog);
        line = new QLineEdit(&dialog);
        plain = new QPlainTextEdit(&dialog);
        combo = new QComboBox(&dialog);
        combo->setEditable(true);
        spin = new QSpinBox(&dialog);
        spin->setRange(0, 99999);
        for (QWidget *control : {static_cast<QWidget *>(line), static_cast<QWidget *>(plain),
                 static_cast<QWidget *>(combo), static_cast<QWidget *>(spin)})
            layout->addWidget(control);
        auto *shortcut = new QAction(&dialog);
        shortcut->setShortcut(QKeySequence(u"Ctrl+Y"_s));
        dialog.addAction(shortcut);
        QObject::connect(shortcut, &QAction::triggered, [this] { ++shortcuts; });
        EnableRedoKeyInTextFields();
        EnableRedoKeyInTextFields(); // a second call adds nothing
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QDialog dialog;
    QLineEdit *line = nullptr;
    QPlainTextEdit *plain = nullptr;
    QComboBox *combo = nullptr;
    QSpinBox *spin = nullptr;
    int shortcuts = 0;
};

// Both redo keys redo the typing of every kind of text control, once, and Ctrl+Y never reaches the
// window's shortcut.
TEST_F(TextEditCommands, BothRedoKeysRedoInEveryTextControl)
{
    const QKeyCombination redoKeys[] = {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
    for (QWidget *control : {static_cast<QWidget *>(line), static_cast<QWidget *>(plain),
             static_cast<QWidget *>(combo), static_cast<QWidget *>(spin)}) {
        for (const QKeyCombination keys : redoKeys) {
            SCOPED_TRACE(u"%1, %2"_s.arg(QString::fromLatin1(control->metaObject()->className()), QKeySequence(keys).toString())
                             .toStdString());
            control->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
            QTest::keyClicks(control, u"12"_s);
            const QString typed = TextOf(control);
            QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_NE(TextOf(control), typed);
            QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
            EXPECT_EQ(TextOf(control), typed);
            // A second redo finds nothing more to redo.
            QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
            EXPECT_EQ(TextOf(control), typed);
        }
    }
    EXPECT_EQ(shortcuts, 0);
    // Outside a text field the key stays the window's.
    combo->setEditable(false);
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return combo->hasFocus(); }));
    QTest::keyClick(combo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shortcuts, 1);
}

// What a focused control can do decides which commands it takes: a read-only field copies and selects,
// nothing more; the edit inside a combo box takes them for the combo box.
TEST_F(TextEditCommands, CommandsFollowWhatTheFocusedFieldCanDo)
{
    QGuiApplication::clipboard()->setText(u"clip"_s);
    line->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return line->hasFocus(); }));
    EXPECT_EQ(FocusedTextControl(dialog), line);
    QDialog other;
    EXPECT_EQ(FocusedTextControl(other), nullptr) << "the focus lies in another window";

    QTest::keyClicks(line, u"text"_s);
    line->selectAll();
    const struct
    {
        TextEditCommand command;
        bool writable;
        bool readOnly;
    } cases[] = {
        {TextEditCommand::Undo, true, false},
        {TextEditCommand::Redo, false, false},
        {TextEditCommand::Cut, true, false},
        {TextEditCommand::Copy, true, true},
        {TextEditCommand::Paste, true, false},
        {TextEditCommand::SelectAll, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.command));
        line->setReadOnly(false);
        plain->setReadOnly(false);
        plain->setPlainText(u"text"_s);
        plain->selectAll();
        EXPECT_EQ(CanRunTextCommand(line, c.command), c.writable);
        line->setReadOnly(true);
        plain->setReadOnly(true);
        EXPECT_EQ(CanRunTextCommand(line, c.command), c.readOnly);
        EXPECT_EQ(CanRunTextCommand(plain, c.command), c.readOnly);
    }
    line->setReadOnly(false);
    RunTextCommand(line, TextEditCommand::Cut);
    EXPECT_EQ(line->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"text"_s);
    RunTextCommand(line, TextEditCommand::Undo);
    EXPECT_EQ(line->text(), u"text"_s);

    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return combo->hasFocus(); }));
    EXPECT_EQ(FocusedTextControl(dialog), combo->lineEdit());
    RunTextCommand(FocusedTextControl(dialog), TextEditCommand::Paste);
    EXPECT_EQ(combo->currentText(), u"text"_s);
}

} // namespace
