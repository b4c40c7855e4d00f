#include "core/document/DocumentPrompts.h"

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

constexpr unsigned IDS_FAILED_TO_OPEN = 61697;
constexpr unsigned IDS_FAILED_TO_SAVE = 61698;
constexpr unsigned IDS_ASK_TO_SAVE = 61699;

void Report(unsigned id, const QString &reason)
{
    QString text = LoadResString(id);
    if (!reason.isEmpty())
        text += u"\n\n"_s + reason;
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
    default:
        return SaveChoice::Cancel;
    }
}

bool CDocumentPrompts::PromptFileName(SFileDialogRequest &)
{
    return false;
}

void CDocumentPrompts::ReportOpenFailed(const QString &, const QString &reason)
{
    Report(IDS_FAILED_TO_OPEN, reason);
}

void CDocumentPrompts::ReportSaveFailed(const QString &, const QString &reason)
{
    Report(IDS_FAILED_TO_SAVE, reason);
}
