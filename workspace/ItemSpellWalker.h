#pragma once

#include <QString>

#include <functional>

#include "workspace/ItemSpellOrder.h"

class CDynamicChecklist;
class CQVInfo;

// Checks one text; showProblem runs before the user is asked about a word. False when the user
// cancelled or no check is possible: the walk ends and the text is not used.
using ItemSpellCheck = std::function<bool(QString &text, const std::function<void()> &showProblem)>;

// How a corrected text fared with its item.
enum class ItemSpellApply
{
    Applied,
    Refused, // the item's rule refused it and the user was told why: the old text stays, to be checked again
    Dropped, // the checklist may not change: the old text stays and the walk goes on
};

// The spelling check of the Identify Hazards page: walks the analysis's texts in their spelling order
// from a start item around to it, and applies each corrected text as the page's own edits do, so that
// the item, its namesakes and the checklist stay in step.
class CItemSpellWalker
{
public:
    CItemSpellWalker(CQVInfo &root, CDynamicChecklist &checklist, ItemSpellCheck check);

    // Brings the text's item into view before the user is asked about one of its words.
    void SetShowText(std::function<void(const SItemSpellText &)> show) { m_show = std::move(show); }
    // Runs after a corrected text was applied.
    void SetApplied(std::function<void(const SItemSpellText &)> applied) { m_applied = std::move(applied); }

    // False when the user cancelled.
    bool Run(const CQVInfo *start);
    // Texts with a word the user was asked about, and corrected texts applied.
    int GetProblems() const { return m_problems; }
    int GetChanged() const { return m_changed; }

    // Applies newText to the text: a name as a rename (the root's name as it is), a category to every
    // hazard of it, a sub-process's details to the record and its checklist entry.
    ItemSpellApply Apply(const SItemSpellText &text, const QString &newText);

private:
    // False when the user cancelled.
    bool CheckText(const SItemSpellText &text);

    CQVInfo &m_root;
    CDynamicChecklist &m_checklist;
    ItemSpellCheck m_check;
    std::function<void(const SItemSpellText &)> m_show;
    std::function<void(const SItemSpellText &)> m_applied;
    int m_problems = 0;
    int m_changed = 0;
};
