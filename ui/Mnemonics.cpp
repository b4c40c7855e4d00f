/*
 * Collects the Alt+letter keys a window's controls already use and places a mnemonic on a letter
 * still free. The string MnemonicLetters returns is meant as the taken argument of
 * WithFreeMnemonic; both work in lower case, so the comparison ignores case.
 */
#include "ui/Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

void AddLetter(QString &letters, const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return;
    // "&Backup" gives "Alt+B", whose part after the last plus sign becomes "b".
    const QString letter = key.toString(QKeySequence::PortableText).section(u'+', -1).toLower();
    if (letter.size() == 1 && !letters.contains(letter))
        letters += letter;
}

} // namespace

QString MnemonicLetters(const QWidget *window, const QList<const QWidget *> &except)
{
    QString letters;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show along with the window, so this also
        // works before the window is opened.
        if (except.contains(control) || !control->isVisibleTo(window))
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            AddLetter(letters, button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(control); label && label->buddy())
            AddLetter(letters, label->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            AddLetter(letters, group->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(control)) {
            for (int k = 0; k < tabs->count(); ++k)
                AddLetter(letters, tabs->tabText(k));
        }
    }
    return letters;
}

QString WithFreeMnemonic(const QString &text, const QString &taken)
{
    QString escaped = text;
    // Doubling comes before the search so that k indexes the string the mnemonic is inserted into.
    // "Red & Raw" with "r" taken becomes "R&ed && Raw".
    escaped.replace(u'&', u"&&"_s);
    for (qsizetype k = 0; k < escaped.size(); ++k) {
        const QChar c = escaped.at(k);
        if (c == u'&') {
            ++k; // an escaped ampersand
            continue;
        }
        if (c.isLetterOrNumber() && !taken.contains(c.toLower())) {
            escaped.insert(k, u'&');
            return escaped;
        }
    }
    return escaped;
}
