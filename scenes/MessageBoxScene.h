#pragma once

#include <QImage>
#include <QString>

// The desktop's message box of text and type, grabbed once its event loop runs and then closed with
// Escape's answer: the picture of a message as the program shows it.
QImage RenderMessageBox(const QString &text, unsigned type);
