#include "platform/docview/Document.h"

#include <QFileInfo>

#include "platform/docview/DocManager.h"
#include "platform/docview/DocTemplate.h"
#include "platform/docview/DocViewUi.h"
#include "platform/docview/EditHandOverHook.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_SAVE_AS = 61441;

} // namespace

void CDocument::SetPathName(const QString &path, bool addToRecentFiles)
{
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentFiles && m_template && m_template->GetDocManager())
        m_template->GetDocManager()->AddToRecentFileList(m_pathName);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}

bool CDocument::SaveModified()
{
    HandOverEdits();
    if (!IsModified())
        return true;
    const QString name = m_pathName.isEmpty() ? m_title : QFileInfo(m_pathName).fileName();
    switch (GetDocViewUi().AskToSave(name)) {
    case IDocViewUi::SaveChoice::Cancel:
        return false;
    case IDocViewUi::SaveChoice::Save:
        return DoFileSave();
    case IDocViewUi::SaveChoice::Discard:
        return true;
    }
    return false;
}

QString CDocument::ProposedFileName() const
{
    QString name = m_title;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (u" #%;/\\"_s.contains(name.at(i))) {
            name.truncate(i);
            break;
        }
    }
    if (!name.isEmpty() && m_template)
        name += m_template->GetDocStrings().filterExt;
    return name;
}

bool CDocument::DoSave(const QString &path, bool replace)
{
    HandOverEdits();
    QString newName = path;
    if (newName.isEmpty()) {
        newName = m_pathName;
        if (replace && newName.isEmpty())
            newName = ProposedFileName();
        CDocManager *manager = m_template ? m_template->GetDocManager() : nullptr;
        if (!manager || !manager->DoPromptFileName(newName, IDS_SAVE_AS, false, m_template))
            return false;
    }
    // The failed save reports itself. The chosen file is left alone: it is either untouched or, for
    // an existing document, still the previous version.
    if (!OnSaveDocument(newName))
        return false;
    if (replace)
        SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave()
{
    HandOverEdits();
    const QFileInfo info(m_pathName);
    if (m_pathName.isEmpty() || !info.exists() || !(info.permissions() & QFileDevice::WriteOwner))
        return DoSave({});
    return DoSave(m_pathName);
}
