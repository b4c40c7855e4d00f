#include "library/ui/SharedLibraryPasswordDlgs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "library/SharedLibraryResetCode.h"
#include "tests/support/EditRoutes.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/MaskedEdit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_RESET_RESPONSE_WRONG = 813;

class PasswordResetDialog : public testing::TestWithParam<unsigned>
{
protected:
    void SetUp() override
    {
        m_dialog.show();
        m_dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        m_response = FindControl<CMaskedEdit>(&m_dialog, CPasswordResetDlg::IDC_RESPONSE);
        ASSERT_NE(m_response, nullptr);
    }

    void ClickOk()
    {
        QPushButton *ok = m_dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    CScopedScriptedPrompt m_prompt;
    CPasswordResetDlg m_dialog{GetParam(), nullptr};
    CMaskedEdit *m_response = nullptr;
};

} // namespace

// The challenge is shown in its groups and cannot be changed.
TEST_P(PasswordResetDialog, ShowsTheChallengeReadOnlyInItsGroups)
{
    auto *challenge = FindControl<CMaskedEdit>(&m_dialog, CPasswordResetDlg::IDC_CHALLENGE);
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(challenge->IsMaskActive());
    const QString shown = m_dialog.GetChallenge();
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(challenge->text(), shown);
    challenge->setFocus();
    QTest::keyClicks(challenge, u"9"_s);
    QTest::keyClick(challenge, Qt::Key_Backspace);
    QTest::keyClick(challenge, Qt::Key_Delete);
    EXPECT_EQ(challenge->text(), shown);
    // Nor does text committed by an input method, as a user of one types it.
    challenge->SelectField(0);
    QInputMethodEvent commit;
    commit.setCommitString(u"999"_s);
    QApplication::sendEvent(challenge, &commit);
    EXPECT_EQ(challenge->text(), shown);
}

// Only typing writes the response: paste by any key, the middle button and a drop change nothing,
// and no context menu opens to paste from.
TEST_P(PasswordResetDialog, TheResponseTakesOnlyTyping)
{
    ASSERT_TRUE(m_response->IsMaskActive());
    m_response->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_response->hasFocus(); }, 1000));
    EXPECT_EQ(m_response->text(), u"____-____-____"_s);
    EditRoutes::ExpectOnlyTypingWrites(m_response, [this] { m_response->SelectField(0); });
    EXPECT_EQ(m_response->text(), u"____-____-____"_s);
}

// A click on the empty right part of the response, then typing, fills the groups from the first empty
// position; an input method's committed text is taken group by group as typing is.
TEST_P(PasswordResetDialog, TypingAfterAClickRightOfTheResponseFillsItsGroups)
{
    m_response->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_response->hasFocus(); }, 1000));
    QTest::mouseClick(m_response, Qt::LeftButton, {}, QPoint(m_response->width() - 4, m_response->height() / 2));
    QTest::keyClicks(m_response, u"ab12c"_s);
    EXPECT_EQ(m_response->text(), u"ab12-c___-____"_s);
    QInputMethodEvent commit;
    commit.setCommitString(u"d-e3f4g"_s);
    QApplication::sendEvent(m_response, &commit);
    EXPECT_EQ(m_response->text(), u"ab12-cde3-f4g_"_s);
}

// Typed characters fill the groups, separators typed or not; OK takes the right response in any case
// and refuses a wrong one with the program's message.
TEST_P(PasswordResetDialog, OkAcceptsTheTypedResponse)
{
    const QString expected = ResetResponseFor(m_dialog.GetChallenge());
    m_response->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_response->hasFocus(); }, 1000));
    QTest::keyClicks(m_response, u"ab c"_s);
    EXPECT_EQ(m_response->text(), u"abc_-____-____"_s);
    ClickOk();
    EXPECT_TRUE(m_dialog.isVisible());
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(IDS_RESET_RESPONSE_WRONG));

    m_response->SelectField(0);
    QTest::keyClicks(m_response, expected.left(4).toLower() + expected.mid(5).remove(u'-'));
    EXPECT_EQ(m_response->text(), expected.left(4).toLower() + expected.mid(4));
    ClickOk();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Templates,
    PasswordResetDialog,
    testing::Values(CPasswordResetDlg::IDD, CPasswordResetDlg::IDD_LIBRARY_ITEM),
    [](const auto &info) { return std::to_string(info.param); });
