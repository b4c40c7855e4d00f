#include "scenes/MessageBoxScene.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "ui/MessageBoxPrompt.h"

QImage RenderMessageBox(const QString &text, unsigned type)
{
    QImage picture;
    QTimer::singleShot(0, [&picture] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        picture = box->grab().toImage();
        box->close();
    });
    CMessageBoxPrompt().MessageBox(text, type);
    return picture;
}
