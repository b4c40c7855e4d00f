#include <gtest/gtest.h>

#include "app/DocumentServices.h"
#include "library/ChecklistDialogs.h"

namespace {

class CAnsweringDialogs final : public IChecklistDialogs
{
public:
    SReadOnlyChecklistAnswer AskReadOnlyChecklist(int, const QString &, const QString &) override { return {}; }
    bool ConfirmFileUpdate() override
    {
        ++asked;
        return answer;
    }

    bool answer = true;
    int asked = 0;
};

} // namespace

TEST(DocumentServices, SavingOverAnOlderFormatAsksTheLibrarysDialog)
{
    CDocumentServices services;
    EXPECT_FALSE(services.ConfirmFileUpdate()) << "without a window nobody agrees to the conversion";
    CAnsweringDialogs dialogs;
    IChecklistDialogs *previous = InstallChecklistDialogs(&dialogs);
    for (const bool answer : {true, false}) {
        dialogs.answer = answer;
        EXPECT_EQ(services.ConfirmFileUpdate(), answer);
    }
    EXPECT_EQ(dialogs.asked, 2);
    InstallChecklistDialogs(previous);
}
