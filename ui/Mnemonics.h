#pragma once

#include <QList>
#include <QString>

class QWidget;

// Alt+letter selects a radio button or a check box only when no other control of its window answers the
// same letter: with two, Qt just moves the focus between them. Texts made from words of an analysis or a
// checklist therefore take a letter the window has left free.

// The letters (lower case) that the controls of window shown with it answer, leaving out except.
QString MnemonicLetters(const QWidget *window, const QList<const QWidget *> &except = {});

// text with its own ampersands shown as such and the mnemonic on its first letter or digit that taken
// (lower case) does not hold; without a mnemonic when every one is taken.
QString WithFreeMnemonic(const QString &text, const QString &taken);
