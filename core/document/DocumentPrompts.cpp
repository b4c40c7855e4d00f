/*
 * Turns the document framework's questions and failure reports into message boxes and maps the
 * button pressed back to a SaveChoice. Both failure reports go through Report, which differs
 * between them only by the string id, while AskToSave passes the name to PromptMessage as a field
 * of its text.
 */
#include "core/document/DocumentPrompts.h"

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

constexpr unsigned IDS_FAILED_TO_OPEN = 61697;
constexpr unsigned IDS_FAILED_TO_SAVE = 61698;
constexpr unsigned IDS_ASK_TO_SAVE = 61699;

// The message names the file the user asked for, then why, unless the reason names it already.
void Report(unsigned id, const QString &path, const QString &reason)
{
    QString text = LoadResString(id);
    // With path "/a/b", the reason "Cannot open /a/b" is appended as it stands, while "Permission
    // denied" becomes "/a/b: Permission denied".
    if (!path.isEmpty() && reason.contains(path))
        text += u"\n\n"_s + reason;
    else if (!reason.isEmpty())
        text += u"\n\n"_s + path + u": "_s + reason;
    else if (!path.isEmpty())
        text += u"\n\n"_s + path;
    GetPromptService().MessageBox(text, MB_OK | MB_ICONERROR);
}

} // namespace

QString CDocumentPrompts::LoadText(unsigned id)
{
    return LoadResString(id);
}

IDocViewUi::SaveChoice CDocumentPrompts::AskToSave(const QString &name)
{
    switch (PromptMessage(IDS_ASK_TO_SAVE, MB_YESNOCANCEL | MB_ICONWARNING, {name})) {
    case IDYES:
        return SaveChoice::Save;
    case IDNO:
        return SaveChoice::Discard;
    // Every answer but Yes and No counts as Cancel, so changes are discarded only on an explicit
    // No.
    default:
        return SaveChoice::Cancel;
    }
}

bool CDocumentPrompts::PromptFileName(SFileDialogRequest &)
{
    return false;
}

void CDocumentPrompts::ReportOpenFailed(const QString &path, const QString &reason)
{
    Report(IDS_FAILED_TO_OPEN, path, reason);
}

void CDocumentPrompts::ReportSaveFailed(const QString &path, const QString &reason)
{
    Report(IDS_FAILED_TO_SAVE, path, reason);
}
