#include "ui/AnyFileDialog.h"

#include <QFileDialog>

using namespace Qt::Literals::StringLiterals;

namespace {

// The dialog shows the name without the pattern that closes the filter's text and matches by it.
const QString ALL_FILES = u"All Files (*.*) (*)"_s;

} // namespace

QString GetOpenFileOfAnyName(QWidget *parent, const QString &caption)
{
    return QFileDialog::getOpenFileName(
        parent, caption, QString(), ALL_FILES, nullptr, QFileDialog::HideNameFilterDetails);
}

QStringList GetOpenFilesOfAnyName(QWidget *parent, const QString &caption)
{
    return QFileDialog::getOpenFileNames(
        parent, caption, QString(), ALL_FILES, nullptr, QFileDialog::HideNameFilterDetails);
}
