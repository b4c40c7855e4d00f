#include "app/ui/FileDialogPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "app/ui/FileDialogLayout.h"

using namespace Qt::Literals::StringLiterals;

bool CFileDialogPrompts::PromptFileName(SFileDialogRequest &request)
{
    QFileDialog dialog(QApplication::activeWindow(), LoadText(request.titleId));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog shows each filter's name as the program gives it ("All Files (*.*)") and hides the
    // pattern that closes the filter's text, which it matches by: "*.*" means every file to the user,
    // but would match only names with a dot, so "*" stands in for it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const SFileFilter &filter : request.filters) {
        const QString pattern = filter.pattern == u"*.*"_s ? u"*"_s : filter.pattern;
        const QString name = filter.name.contains(u'(') ? filter.name : filter.name + u" ("_s + filter.pattern + u')';
        filters << name + u" ("_s + pattern + u')';
    }
    dialog.setNameFilters(filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    PrepareFileDialog(dialog);
    const int result = dialog.exec();
    RememberFileDialog(dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = dialog.selectedFiles().first();
    return true;
}

CScopedFileDialogPrompts::CScopedFileDialogPrompts()
    : m_previous(InstallDocViewUi(&m_prompts))
{
}

CScopedFileDialogPrompts::~CScopedFileDialogPrompts()
{
    InstallDocViewUi(m_previous);
}
