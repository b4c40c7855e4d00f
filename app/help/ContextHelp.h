#pragma once

#include <QString>

// What the context help of one control shows: its dialog's help topic (at the control's anchor when
// the page has one), or, for the standard buttons of sheets and wizards, one sentence.
struct SContextHelp
{
    enum class Kind
    {
        None,
        Topic,
        Sentence
    };
    Kind kind = Kind::None;
    unsigned topicId = 0; // the dialog's template id
    QString anchor; // the control's id
    unsigned sentenceId = 0; // string id of the sentence
};

// contextId is a window's template id | 0x20000, or one of the sheets' fixed ids.
SContextHelp DescribeContextHelp(int controlId, unsigned contextId);
