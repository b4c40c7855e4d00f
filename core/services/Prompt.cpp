/*
 * Sends every message through one process-wide service pointer, with a scripted prompt standing in
 * while it is null. The helpers turn string ids into text before calling the service. The scripted
 * prompt takes its next queued answer, or the default button once the queue is empty, and records
 * each exchange.
 */
#include "core/services/Prompt.h"

#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"

using namespace PromptButtons;

namespace {

IPromptService *g_service = nullptr;

} // namespace

IPromptService &GetPromptService()
{
    static CScriptedPrompt fallback;
    return g_service ? *g_service : fallback;
}

IPromptService *InstallPromptService(IPromptService *service)
{
    IPromptService *previous = g_service;
    g_service = service;
    return previous;
}

int PromptMessage(unsigned stringId, unsigned type, const QStringList &args)
{
    return GetPromptService().MessageBox(FormatResString(stringId, args), type);
}

int PromptTitledMessage(unsigned captionId, unsigned stringId, unsigned type, const QStringList &args)
{
    return GetPromptService().TitledMessageBox(FormatResString(stringId, args), LoadResString(captionId), type);
}

int DefaultAnswer(unsigned type)
{
    // Rows are indexed by button set, 0 to 5; shorter sets repeat their last button.
    static const int kButtons[][3] = {
        {IDOK, IDOK, IDOK},
        {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},
        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    const unsigned set = type & MB_TYPEMASK;
    // MB_YESNOCANCEL with MB_DEFBUTTON2 is 0x103: row 3, column 1, so IDNO.
    const unsigned def = (type & MB_DEFMASK) >> 8;
    if (set >= std::size(kButtons) || def > 2)
        return IDOK;
    return kButtons[set][def];
}

int CScriptedPrompt::MessageBox(const QString &text, unsigned type)
{
    return TitledMessageBox(text, {}, type);
}

int CScriptedPrompt::TitledMessageBox(const QString &text, const QString &caption, unsigned type)
{
    const int answer = m_answers.isEmpty() ? DefaultAnswer(type) : m_answers.takeFirst();
    m_shown.append({text, type, answer, caption});
    return answer;
}
