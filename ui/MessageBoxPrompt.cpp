/*
 * Shows modal message boxes described by Windows-style type flags and answers with the matching ID
 * codes. The type is split by masks into button set, icon and default button; ButtonsFor and
 * IconFor translate the first two into Qt's terms, and the button list is used again to turn Qt's
 * result back into an answer.
 */
#include "ui/MessageBoxPrompt.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

using namespace PromptButtons;
using namespace Qt::Literals::StringLiterals;

namespace {

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

// The order within each list matters: the default button is picked by index, and the last entry
// can serve as the answer when no button matches. MB_OK and unknown sets get the single OK.
QList<ButtonChoice> ButtonsFor(unsigned set)
{
    switch (set) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconFor(unsigned icon)
{
    switch (icon) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int CMessageBoxPrompt::MessageBox(const QString &text, unsigned type)
{
    return TitledMessageBox(text, m_title, type);
}

int CMessageBoxPrompt::TitledMessageBox(const QString &text, const QString &caption, unsigned type)
{
    // An empty caption falls back to the program's title.
    QMessageBox box(IconFor(type & MB_ICONMASK), caption.isEmpty() ? m_title : caption, text, QMessageBox::NoButton,
        QApplication::activeWindow());
    // Message texts carry names from files: shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QList<ButtonChoice> buttons = ButtonsFor(type & MB_TYPEMASK);
    for (const ButtonChoice &entry : buttons)
        box.addButton(entry.button);
    // Shifted down, the default-button bits are a list index: 0x100 gives 1, which is No in a
    // Yes/No box. An index past the end falls back to the first button.
    const qsizetype def = qsizetype((type & MB_DEFMASK) >> 8);
    box.setDefaultButton(buttons.value(def, buttons.front()).button);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    // If no entry matches, a Yes/No box ends as IDNO, a plain OK box as IDOK and every other set
    // as IDCANCEL.
    for (const ButtonChoice &entry : buttons) {
        if (entry.button == chosen)
            return entry.answer;
    }
    // Closed without a button: the answer Escape gives, Cancel where there is one.
    return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_OK ? buttons.back().answer : IDCANCEL;
}

// Hidden main windows do not count, nor do visible top-level windows of other kinds, such as
// dialogs.
bool CMessageBoxPrompt::HasVisibleMainWindow() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}
