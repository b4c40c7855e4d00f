/*
 * Checks the terminology lookup by kind, variant and form: a table of hits and misses for the text
 * output, then the rules for the string id output when it is asked for too.
 */
#include "core/records/Terminology.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(Terminology, AnswersTheFirstEntryOfKindVariantAndForm)
{
    struct Case
    {
        int kind, variant, form;
        bool found;
        QString text;
    } const cases[] = {
        {CTerminology::KIND_MEASURES, 1, CTerminology::FORM_SINGULAR, true, u"Risk Reduction Method"_s},
        {CTerminology::KIND_MEASURES, 1, CTerminology::FORM_PLURAL, true, u"Risk Reduction Method(s)"_s},
        {CTerminology::KIND_SUB_PROCESS, 1, CTerminology::FORM_SINGULAR, true, u"Machine / Equipment / System"_s},
        {CTerminology::KIND_CAUSE, 1, CTerminology::FORM_SINGULAR_OTHER, true, u"Cause/Failure Mode"_s},
        {CTerminology::KIND_FINAL_ASSESSMENT, 1, CTerminology::FORM_SINGULAR, true, u"Final Assessment"_s},
        {CTerminology::KIND_CAUSE, 1, CTerminology::FORM_PLURAL, false, QString()},
        {2, 1, CTerminology::FORM_SINGULAR, false, QString()},
        {CTerminology::KIND_MEASURES, 2, CTerminology::FORM_SINGULAR, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant << " form " << c.form);
        // The text starts out non-empty so that the rows with found set to false show that a miss
        // clears the output rather than leaving it alone.
        QString text = u"stale"_s;
        EXPECT_EQ(GetTerminology().GetText(c.kind, c.variant, c.form, &text), c.found);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Terminology, StringIdOutputTakesPrecedenceOverText)
{
    QString text = u"stale"_s;
    int id = 0;
    // When both outputs are passed, the id is filled and the text is emptied, so one call never
    // delivers both here.
    EXPECT_TRUE(GetTerminology().GetText(CTerminology::KIND_MEASURES, 1, CTerminology::FORM_PLURAL, &text, &id));
    EXPECT_EQ(id, 706);
    EXPECT_TRUE(text.isEmpty());

    // A miss overwrites the 706 left by the call above with -1.
    EXPECT_FALSE(GetTerminology().GetText(2, 1, CTerminology::FORM_SINGULAR, nullptr, &id));
    EXPECT_EQ(id, -1);
    // Null is accepted for both outputs at once, and the call then answers false.
    EXPECT_FALSE(GetTerminology().GetText(CTerminology::KIND_CAUSE, 1, CTerminology::FORM_SINGULAR, nullptr, nullptr));
}
