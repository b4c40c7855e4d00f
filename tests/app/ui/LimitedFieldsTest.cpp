/*
 * Pastes and types into the name fields of small dialogs and checks both the text that stays and
 * the notice it raises. Each test walks a table of window factories, finds the line edit by its
 * control id and drives it with key events. The clipboard text is set once before the loop and
 * serves every row. One balloon watch also lives across the rows, so a row compares with the count
 * taken before its input, and the total is checked after the loop.
 */
#include <functional>
#include <iterator>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "altmethod/ui/EditTaskDlg.h"
#include "analysisinfo/FileNameDlg.h"
#include "controlsystems/CSAStringIds.h"
#include "controlsystems/ui/CSASetPropertiesDlg.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ui/ItemForm.h"
#include "library/ui/PasswordEdits.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeText.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

// The limited name fields of the program's small dialogs: a paste longer than a field takes keeps what
// fits and says so beside the field, and the field's undo takes the paste back whole.
TEST(LimitedFields, APasteCutToAFieldsLimitIsToldAndUndone)
{
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CBalloonWatch balloons;
    // The password field is put into a bare widget, so its id is the test's own choice; the same
    // value must go to the factory and to the look-up.
    constexpr int PASSWORD_ID = 1001;
    const struct
    {
        const char *window;
        // A factory, not a window, so that each window is built in its own pass of the loop and
        // destroyed before the next one is made.
        std::function<std::unique_ptr<QWidget>()> make;
        int id, limit;
    } fields[] = {
        {"Set Properties",
            [] { return std::make_unique<CCSASetPropertiesDlg>(u"Guarding"_s); },
            CCSASetPropertiesDlg::IDC_NAME,
            CCSASetPropertiesDlg::MAX_NAME},
        {"Alternative method task",
            [] { return std::make_unique<CAMEditTaskDlg>(u"Clean"_s, QString(), QString(), false); },
            CAMEditTaskDlg::IDC_TASK,
            128},
        {"File name",
            [] { return std::make_unique<CFileNameDlg>(u"Press"_s); },
            CFileNameDlg::IDC_NAME,
            CFileNameDlg::MAX_NAME_LENGTH},
        {"Library password",
            [] {
                auto window = std::make_unique<QWidget>();
                CreatePasswordEdit(window.get(), PASSWORD_ID, true);
                return window;
            },
            PASSWORD_ID,
            MAX_PASSWORD_LENGTH},
    };
    // Must be longer than the largest limit in the table. With the limit of 128, for example, 128
    // characters stay and 301 are cut.
    QApplication::clipboard()->setText(QString(429, u'x'));
    for (const auto &field : fields) {
        SCOPED_TRACE(field.window);
        const std::unique_ptr<QWidget> window = field.make();
        auto *edit = FindControl<QLineEdit>(window.get(), field.id);
        ASSERT_NE(edit, nullptr);
        const QString before = edit->text();
        const int told = balloons.Shown();
        // The paste replaces the whole text, so the field's full limit is free for it; after a
        // kept "Clean" only 123 of 128 characters would fit.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QString(field.limit, u'x'));
        ASSERT_EQ(balloons.Shown(), told + 1);
        EXPECT_TRUE(balloons.Text().contains(QString::number(field.limit))) << balloons.Text().toStdString();
        // QLineEdit steps back through single edits only in its normal echo mode, so the field
        // that hides its text is left out.
        if (edit->echoMode() == QLineEdit::Normal) {
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), before);
        }
    }
    // Lets anything still queued run, so that a second notice arriving late would spoil the total
    // of one for each row.
    QCoreApplication::processEvents();
    EXPECT_EQ(balloons.Shown(), int(std::size(fields)));
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

// The same small dialogs' fields are saved in the file's code page: a typed character the file cannot
// store is refused, a paste keeps the rest of its text, and one notice beside the field names them all
// (but not in a field that hides its text); Undo takes the paste back whole.
TEST(LimitedFields, WhatTheFileCannotStoreIsKeptOutAndTold)
{
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CBalloonWatch balloons;
    constexpr int PASSWORD_ID = 1001;
    const struct
    {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> make;
        int id;
    } fields[] = {
        {"Set Properties",
            [] { return std::make_unique<CCSASetPropertiesDlg>(u"Guarding"_s); },
            CCSASetPropertiesDlg::IDC_NAME},
        {"Alternative method task",
            [] { return std::make_unique<CAMEditTaskDlg>(u"Clean"_s, QString(), QString(), false); },
            CAMEditTaskDlg::IDC_TASK},
        {"Safety function",
            [] {
                return std::make_unique<CEditItemDlg>(
                    CEditItemDlg::IDD_NAME, IDS_SAFETY_FUNCTION, u"Emergency stop"_s, QString(), true);
            },
            ItemFormIds::IDC_NAME},
        {"File name", [] { return std::make_unique<CFileNameDlg>(u"Press"_s); }, CFileNameDlg::IDC_NAME},
        {"Library password",
            [] {
                auto window = std::make_unique<QWidget>();
                CreatePasswordEdit(window.get(), PASSWORD_ID, true);
                return window;
            },
            PASSWORD_ID},
    };
    // The leading space and "café" can be stored, the three Greek capitals cannot, so one paste
    // holds text of both kinds.
    QApplication::clipboard()->setText(u" café ΑΒΓ"_s);
    for (const auto &field : fields) {
        SCOPED_TRACE(field.window);
        const std::unique_ptr<QWidget> window = field.make();
        auto *edit = FindControl<QLineEdit>(window.get(), field.id);
        ASSERT_NE(edit, nullptr);
        const int told = balloons.Shown();
        edit->selectAll();
        // Ł and ź are refused and "ód" stays. The paste then adds " café ", whose last space stood
        // before the Greek letters, which gives "ód café ".
        TypeText(edit, u"Łódź"_s);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), u"ód café "_s);
        // Typing and paste together raise a single new notice, which has gathered the refused
        // letters of both in the order they came.
        ASSERT_EQ(balloons.Shown(), told + 1);
        const bool hidden = edit->echoMode() != QLineEdit::Normal;
        // In a field that hides its text the notice must not show the letters, as they would give
        // away part of the password.
        EXPECT_EQ(balloons.Text().contains(u"Ł ź Α Β Γ"_s), !hidden) << balloons.Text().toStdString();
        if (!hidden) {
            // One undo removes the paste only; the letters typed before it are a step of their own
            // and stay.
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), u"ód"_s);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(balloons.Shown(), int(std::size(fields)));
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}
