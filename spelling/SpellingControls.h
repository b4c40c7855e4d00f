#pragma once

#include <QString>

class CHelpDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Controls the spelling dialogs build alike.

// A push button with its control number that is not a default button of its own.
QPushButton *CreateSpellingButton(const QString &text, int id, QWidget *parent);
// A label for buddy; id 0 leaves it without a control number.
QLabel *CreateSpellingLabel(const QString &text, int id, QWidget *buddy, QWidget *parent);
// Help (1055) on the left, OK (1, the default) and Cancel (2) on the right, wired to the dialog.
QHBoxLayout *CreateHelpOkCancelRow(CHelpDialog &dialog, const QString &okText);
