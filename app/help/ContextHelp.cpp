#include "app/help/ContextHelp.h"

#include "app/help/HelpStringIds.h"

namespace {

constexpr unsigned RESOURCE_HELP_BASE = 0x20000;

struct SFixedContext
{
    unsigned contextId;
    unsigned sentenceId;
};

// The ids sheets and wizards give their own buttons (Back, Next, Finish, OK, Cancel).
constexpr SFixedContext FIXED_CONTEXTS[] = {
    {0x40001, IDS_CONTEXT_WIZARD_BACK},
    {0x40002, IDS_CONTEXT_WIZARD_NEXT},
    {0x40003, IDS_CONTEXT_WIZARD_FINISH},
    {0x80640001, IDS_CONTEXT_SHEET_OK},
    {0x827B0002, IDS_CONTEXT_SHEET_CANCEL},
};

} // namespace

SContextHelp DescribeContextHelp(int controlId, unsigned contextId)
{
    SContextHelp help;
    for (const SFixedContext &fixed : FIXED_CONTEXTS) {
        if (fixed.contextId == contextId) {
            help.kind = SContextHelp::Kind::Sentence;
            help.sentenceId = fixed.sentenceId;
            return help;
        }
    }
    // Template ids are 16-bit, so the help base is the only bit above them.
    if ((contextId & ~0xFFFFu) == RESOURCE_HELP_BASE && (contextId & 0xFFFFu) != 0) {
        help.kind = SContextHelp::Kind::Topic;
        help.topicId = contextId & 0xFFFFu;
        if (controlId > 0)
            help.anchor = QString::number(controlId);
    }
    return help;
}
