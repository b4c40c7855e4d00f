#include "assessment/AssessPasteRule.h"

#include "platform/grid/GridCellRules.h"

int PastedChoiceIndex(const QStringList &choices, int actionCount, const QString &text)
{
    const qsizetype actions = std::clamp<qsizetype>(actionCount, 0, choices.size());
    for (qsizetype k = 0; k < actions; ++k) {
        if (choices[k].compare(text, Qt::CaseInsensitive) == 0)
            return -1;
    }
    const int index = ChoiceIndexOfText(choices.mid(actions), text);
    return index < 0 ? -1 : index + int(actions);
}
