/*
 * Loads the fixed section and key names once, on the first call, and hands out the same object
 * afterwards.
 */
#include "library/ChecklistNames.h"

#include "core/services/StringTable.h"

const SChecklistNames &GetChecklistNames()
{
    // The values are matched to the fields by position: 145 fills user, 143 fills task.
    static const SChecklistNames names{
        LoadResString(145),
        LoadResString(143),
        LoadResString(142),
        LoadResString(144),
        LoadResString(487),
        LoadResString(150),
        LoadResString(335),
        LoadResString(385),
        LoadResString(1025),
        LoadResString(540),
        LoadResString(321),
        LoadResString(384),
        LoadResString(1023),
    };
    return names;
}
