#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Open-file dialogs that take a file of any name. Their one filter reads "All Files (*.*)", as
// everywhere in the program, and matches by "*": "*.*" would leave out the names without a dot.
QString GetOpenFileOfAnyName(QWidget *parent, const QString &caption);
QStringList GetOpenFilesOfAnyName(QWidget *parent, const QString &caption);
