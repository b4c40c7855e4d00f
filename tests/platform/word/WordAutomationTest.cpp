/*
 * Exercises the automation that GetWordAutomation returns, first without a word processor and then
 * with a double that records calls and can be told to fail. The calls under test go through
 * GetWordAutomation, while the double itself is set up and read directly. When the double's scope
 * ends, the automation that was there before must be back.
 */
#include "platform/word/WordAutomation.h"
#include "platform/word/WordAutomationDouble.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(WordAutomation, WithoutAWordProcessorNothingConnectsOrRuns)
{
    const CNoWordProcessor none;
    IWordAutomation &word = GetWordAutomation();
    // Starts non-empty so that the check after Connect proves the text is cleared: without a word
    // processor, Connect refuses and gives no message.
    QString error = u"left over"_s;
    EXPECT_FALSE(word.Connect(&error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(word.IsConnected());
    EXPECT_FALSE(word.NewFromForm(u"/forms/a.dot"_s, &error));
    EXPECT_FALSE(word.SaveActiveAs(u"/tmp/x.doc"_s, &error));
    EXPECT_FALSE(word.OpenFile(u"/tmp/x.doc"_s, &error));
    EXPECT_FALSE(word.SelectPrinter(u"P"_s, &error));
    EXPECT_FALSE(word.Print(1, &error));
    EXPECT_FALSE(word.CloseActive(&error));
    EXPECT_FALSE(word.ShowForEditing(&error));
    word.Quit();
    word.Release();
    EXPECT_FALSE(word.IsConnected());
}

TEST(WordAutomation, DoubleRecordsCallsAndIsRemovedWithItsScope)
{
    IWordAutomation *const before = &GetWordAutomation();
    {
        CWordAutomationDouble word;
        EXPECT_EQ(&GetWordAutomation(), &word);
        QString error;
        EXPECT_FALSE(GetWordAutomation().NewFromForm(u"f.dot"_s, &error)) << "no call before Connect";
        ASSERT_TRUE(GetWordAutomation().Connect(&error));
        EXPECT_TRUE(GetWordAutomation().IsConnected());
        EXPECT_TRUE(GetWordAutomation().Print(3, &error));
        word.FailCall(u"CloseActive"_s, u"disk full"_s);
        EXPECT_FALSE(GetWordAutomation().CloseActive(&error));
        EXPECT_EQ(error, u"disk full"_s);
        GetWordAutomation().Quit();
        EXPECT_FALSE(GetWordAutomation().IsConnected());
        // The NewFromForm refused before Connect is recorded too, and Print(3) appears as three
        // entries, one per copy.
        const QStringList expected = {u"NewFromForm f.dot"_s,
            u"Connect"_s,
            u"IsConnected"_s,
            u"Print"_s,
            u"Print"_s,
            u"Print"_s,
            u"CloseActive"_s,
            u"Quit"_s,
            u"IsConnected"_s};
        EXPECT_EQ(word.GetCalls(), expected);
    }
    EXPECT_EQ(&GetWordAutomation(), before);
}

TEST(WordAutomation, DoubleRefusingToConnectLeavesNoConnection)
{
    CWordAutomationDouble word;
    word.RefuseConnect();
    // The double has to accept a null error pointer when it refuses.
    EXPECT_FALSE(GetWordAutomation().Connect(nullptr));
    EXPECT_FALSE(GetWordAutomation().IsConnected());
}
