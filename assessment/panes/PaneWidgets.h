#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The controls the details panes are built of, each with its number in "id".
QLabel *MakePaneLabel(QWidget *parent, const QString &text, int id = 0);
// A one-line edit; read-only ones look so and keep select-and-copy.
QLineEdit *MakePaneLineEdit(QWidget *parent, int id, bool readOnly, int limit = 0);
// A multi-line edit of lines visible lines; Tab leaves it, as in the other fields of a pane.
QPlainTextEdit *MakePaneTextEdit(QWidget *parent, int id, bool readOnly, int lines, int limit = 0);
