#pragma once

#include <QStringList>

class QWidget;

// Presses F1, as a user does, on each control of window that the keyboard reaches, with the program's
// own help services over the help pages in helpFolder and its page viewer replaced by a recorder.
// Returns the controls where F1 opens no page of that folder, each in words with what it did instead.
// The standard buttons of sheets and wizards explain themselves in a sentence, which counts as their
// help. Popups (menus, dropped lists) are not windows of their own here: their keys belong to the
// control that dropped them.
QStringList ControlsWhereF1OpensNoPage(QWidget &window, const QString &helpFolder);
