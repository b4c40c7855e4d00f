/*
 * Tracks whether the open document is a read-only copy. OnOpenDocument sets the flag when the user
 * accepts one, DoFileSave then diverts to DoSave, and DoSave clears the flag once the copy has a
 * writable file.
 */
#include "core/document/ShareOleDocument.h"

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

namespace {

constexpr unsigned IDS_FILE_IN_USE = 305;

} // namespace

bool CShareOleDocument::OnOpenDocument(const QString &path)
{
    if (!COleDocument::OnOpenDocument(path))
        return false;
    // A file opened only to start from is never written: nothing to ask.
    if (HasWriteAccess() || IsOpeningReadOnly()) {
        m_readOnlyCopy = false;
        return true;
    }
    const QString text = FillPrintfFields(LoadResString(IDS_FILE_IN_USE), {path});
    // Any answer but Yes fails the open, although the base class has already opened the file.
    if (GetPromptService().MessageBox(text, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return false;
    m_readOnlyCopy = true;
    return true;
}

bool CShareOleDocument::DoSave(const QString &path, bool replace)
{
    if (!COleDocument::DoSave(path, replace))
        return false;
    // A save with replace false leaves the flag as it was.
    if (replace && HasWriteAccess())
        m_readOnlyCopy = false;
    return true;
}

bool CShareOleDocument::DoFileSave()
{
    if (m_readOnlyCopy)
        return DoSave({});
    return COleDocument::DoFileSave();
}
