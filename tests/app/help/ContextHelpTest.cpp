/*
 * Feeds fixed ids to DescribeContextHelp and GetFlowchart and compares what comes back, with no
 * window, help page or installed service involved.
 */
#include "app/help/ContextHelp.h"

#include <gtest/gtest.h>

#include "app/help/Flowcharts.h"
#include "app/help/HelpStringIds.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ContextHelp, TellsTopicSentenceOrNothing)
{
    // The part of the context id above its low 16 bits picks the case. 0x20000 marks a topic whose
    // number is the rest, so 142 | 0x20000 gives topic 142 with control 1012 as its anchor, while
    // control 0 gives no anchor. 142 | 0x30000 contains the 0x20000 bit and still gives nothing,
    // so testing that bit alone would not do.
    const struct
    {
        int controlId;
        unsigned contextId;
        SContextHelp::Kind kind;
        unsigned topicOrSentence;
        QString anchor;
    } cases[] = {
        {1012, 142 | 0x20000, SContextHelp::Kind::Topic, 142, u"1012"_s},
        {1, 25844 | 0x20000, SContextHelp::Kind::Topic, 25844, u"1"_s},
        {0, 390 | 0x20000, SContextHelp::Kind::Topic, 390, QString()},
        {12323, 0x40001, SContextHelp::Kind::Sentence, IDS_CONTEXT_WIZARD_BACK, {}},
        {12324, 0x40002, SContextHelp::Kind::Sentence, IDS_CONTEXT_WIZARD_NEXT, {}},
        {12325, 0x40003, SContextHelp::Kind::Sentence, IDS_CONTEXT_WIZARD_FINISH, {}},
        {1, 0x80640001, SContextHelp::Kind::Sentence, IDS_CONTEXT_SHEET_OK, {}},
        {2, 0x827B0002, SContextHelp::Kind::Sentence, IDS_CONTEXT_SHEET_CANCEL, {}},
        {1012, 0, SContextHelp::Kind::None, 0, {}},
        {1012, 0x20000, SContextHelp::Kind::None, 0, {}},
        {1012, 142 | 0x30000, SContextHelp::Kind::None, 0, {}},
        {1012, 142, SContextHelp::Kind::None, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contextId);
        const SContextHelp help = DescribeContextHelp(c.controlId, c.contextId);
        EXPECT_EQ(help.kind, c.kind);
        // For the kind None the topic id is the one compared, so it must be 0.
        EXPECT_EQ(help.kind == SContextHelp::Kind::Sentence ? help.sentenceId : help.topicId, c.topicOrSentence);
        EXPECT_EQ(help.anchor, c.anchor);
    }
}

TEST(Flowcharts, EachKindHasItsPageAndCaption)
{
    EXPECT_EQ(GetFlowchart(0).page, u"Flowchart.html"_s);
    EXPECT_EQ(GetFlowchart(0).captionId, IDS_FLOWCHART_PROCESS);
    EXPECT_EQ(GetFlowchart(1).page, u"AMFlowchart.html"_s);
    EXPECT_EQ(GetFlowchart(1).captionId, IDS_FLOWCHART_ALTERNATIVE_METHOD);
    EXPECT_EQ(GetFlowchart(2).page, u"CHEFlowchart.html"_s);
    EXPECT_EQ(GetFlowchart(2).captionId, IDS_FLOWCHART_HAZARDOUS_ENERGY);
    // Kinds outside 0 to 2 fall back to the process flowchart's page.
    EXPECT_EQ(GetFlowchart(3).page, u"Flowchart.html"_s);
    EXPECT_EQ(GetFlowchart(-1).page, u"Flowchart.html"_s);
}
