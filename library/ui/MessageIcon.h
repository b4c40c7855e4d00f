#pragma once

#include <QStyle>

class QLabel;

// The system's message-box icon (question, warning...) as a label, for dialogs that show one.
QLabel *CreateMessageIcon(QWidget *parent, QStyle::StandardPixmap icon);
