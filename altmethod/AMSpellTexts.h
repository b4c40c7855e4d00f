#pragma once

#include <vector>

#include "altmethod/AltMethodFields.h"

// A text of the alternative method that the spelling check goes through: the topic and the edit that
// show it, and the statement whose check enables it (null: always checked).
struct SAMSpellText
{
    int node;
    int edit;
    AMTextField text;
    AMIntField condition;
};

// The explanations in the order the check takes them. The description, the location texts, the
// qualified person and the texts no pane shows are not checked.
const std::vector<SAMSpellText> &GetAMSpellTexts();
// Whether text is checked for record now: its enabling statement, if any, is checked.
bool IsAMSpellTextChecked(const SAMSpellText &text, CAltMethodInfo &record);
