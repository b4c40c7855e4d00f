#pragma once

#include <QString>

#include <vector>

class CQVInfo;

// The texts of an analysis item that the spelling check of the Identify Hazards page reads.
enum class ItemSpellField
{
    Name,
    Category, // a hazard's category
    Details, // a sub-process's details
};

struct SItemSpellText
{
    CQVInfo *item;
    ItemSpellField field;
};

// The order in which the spelling check of the Identify Hazards page visits the analysis's texts: the
// root's name, then for each item the texts of its children in order (a child's name, then a hazard's
// category or a sub-process's details) before it descends into each of them. The order starts at the
// first text of start (the root when null or not found) and wraps around, so that every text comes once.
std::vector<SItemSpellText> ItemSpellOrder(CQVInfo &root, const CQVInfo *start);

// The text as the item holds it now.
QString GetItemSpellText(const SItemSpellText &text);
