/*
 * Checks a proposed name's length and tells the user why it is refused.
 */
#include "library/ItemNames.h"

#include <QStringList>

#include "core/services/Prompt.h"

namespace {

constexpr unsigned IDS_EMPTY_ITEM_NAME = 370;
constexpr unsigned IDS_PARSE_STRING_SIZE = 61715;

} // namespace

bool CheckItemNameText(const QString &name)
{
    // A name of exactly 250 UTF-16 units passes; 251 is refused. Nothing is trimmed, so blanks
    // count.
    if (name.size() > MAX_ITEM_NAME_LENGTH) {
        PromptMessage(IDS_PARSE_STRING_SIZE, PromptButtons::MB_OK, {QString::number(MAX_ITEM_NAME_LENGTH)});
        return false;
    }
    if (name.isEmpty()) {
        PromptMessage(IDS_EMPTY_ITEM_NAME, PromptButtons::MB_OK);
        return false;
    }
    return true;
}
