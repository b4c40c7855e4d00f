#pragma once

#include <QStringList>

class QWidget;

// The Alt letters that two or more controls shown in window answer, each as "m: <text>, <text>". Qt only
// moves the focus between such controls, so a radio button or a check box no longer gets selected.
QStringList SharedMnemonics(const QWidget *window);

// Checks every dialog of ours that is shown, and every page a dialog switches to, for shared mnemonics:
// a failure of the running test names them.
void InstallMnemonicWatch();
