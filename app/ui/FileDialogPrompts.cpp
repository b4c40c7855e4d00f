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
    QStringList filters;
    for (const SFileFilter &filter : request.filters) {
        // "*.*" is every file here.
        const QString pattern = filter.pattern == u"*.*"_s ? u"*"_s : filter.pattern;
        QString name = filter.name;
        if (!name.contains(u'('))
            name += u" ("_s + pattern + u')';
        filters << name.replace(u"(*.*)"_s, u"(*)"_s);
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
