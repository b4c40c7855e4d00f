#pragma once

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/HelpDialog.h"

// Dialogs sized by their layouts and fonts, not by pixel sizes: each is built at the application font
// and at one half larger, shown at the size its layout gives it, and must come out wider with the
// larger font, with every wrapping text showing all its lines.
struct SScaledDialogCase
{
    const char *label;
    std::function<std::unique_ptr<QDialog>()> make;
};

namespace FontScaledDialogs {

// The size of the dialog as the user first sees it, built while the application font is scaled by
// factor.
inline QSize NaturalSize(const SScaledDialogCase &c, qreal factor)
{
    const QFont previous = QApplication::font();
    QFont scaled = previous;
    scaled.setPointSizeF(previous.pointSizeF() * factor);
    QApplication::setFont(scaled);
    QSize size;
    {
        std::unique_ptr<QDialog> dialog = c.make();
        if (auto *help = qobject_cast<CHelpDialog *>(dialog.get()))
            help->EnsureInitialized();
        dialog->adjustSize();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        size = dialog->size();
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->isVisible() && label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            }
        }
    }
    QApplication::setFont(previous);
    return size;
}

} // namespace FontScaledDialogs

inline void ExpectDialogsGrowWithTheFont(const std::vector<SScaledDialogCase> &cases)
{
    for (const SScaledDialogCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QSize normal = FontScaledDialogs::NaturalSize(c, 1.0);
        const QSize larger = FontScaledDialogs::NaturalSize(c, 1.5);
        EXPECT_GE(larger.width(), normal.width() * 6 / 5) << normal.width() << " -> " << larger.width();
        EXPECT_GT(larger.height(), normal.height());
    }
}
