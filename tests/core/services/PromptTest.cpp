/*
 * Checks which button a message box type answers with by default, and how a scripted prompt stands
 * in for the installed prompt service, answering from a queue and recording what was shown.
 */
#include "core/services/Prompt.h"
#include "core/services/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace PromptButtons;
using namespace Qt::Literals::StringLiterals;

TEST(Prompt, DefaultAnswerIsTheDefaultButton)
{
    struct Case
    {
        unsigned type;
        int answer;
    } const cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
    };
    // The default button counts within the set of the type: the second of abort, retry and ignore
    // is retry, and without a default flag it is the first button.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(DefaultAnswer(c.type), c.answer);
    }
}

TEST(Prompt, ScriptedPromptAnswersFromItsQueueThenDefaults)
{
    CScopedScriptedPrompt prompt;
    // One answer is queued for two prompts, so the second falls back to the default of its type,
    // yes.
    prompt->QueueAnswer(IDNO);
    EXPECT_EQ(PromptMessage(900004, MB_YESNO, {u"x"_s, u"y"_s}), IDNO);
    EXPECT_EQ(GetPromptService().MessageBox(u"second"_s, MB_YESNO), IDYES);

    ASSERT_EQ(prompt->GetShown().size(), 2);
    // The recorded text is the filled message: the first argument appears twice because the entry
    // uses its marker twice.
    EXPECT_EQ(prompt->GetShown()[0].text, u"File x: y (x)"_s);
    EXPECT_EQ(prompt->GetShown()[0].type, MB_YESNO);
    EXPECT_FALSE(GetPromptService().HasVisibleMainWindow());
}

TEST(Prompt, ScopedPromptRestoresThePreviousService)
{
    IPromptService *before = &GetPromptService();
    {
        CScopedScriptedPrompt prompt;
        // Comparing addresses shows that the very same object is installed and later replaced, not
        // a copy.
        EXPECT_EQ(&GetPromptService(), &prompt.Get());
    }
    EXPECT_EQ(&GetPromptService(), before);
}
