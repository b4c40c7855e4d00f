#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CQVInfo;

// The questions a paste asks while it merges the pasted item into the tree. The page answers them
// with its dialogs; tests answer them from a script.
class IPasteAsker
{
public:
    static constexpr int YES_TO_ALL = 1093;

    virtual ~IPasteAsker() = default;
    // "Confirm Item Replace" with the filled message: IDYES, YES_TO_ALL, IDNO or IDCANCEL.
    virtual int ConfirmReplace(const QString &text) = 0;
    // Yes / No (No the default) before a child of other content is replaced; true for Yes.
    virtual bool ConfirmReplaceChild(const QString &text) = 0;
    // "Paste new": a new name for a pasted item of kind whose copy is already there; empty to cancel.
    virtual std::optional<QString> AskNewName(int kind) = 0;
};

struct SPasteMerge
{
    // Something was added or merged: the selected node's pane shows it.
    bool changed = false;
    // The item added as a child, to be selected; null after a merge.
    CQVInfo *added = nullptr;
    // Every item the paste put into the tree, each with everything below it.
    std::vector<CQVInfo *> inserted;
};

// Merges pasted into the tree at target: an item of the target's own level gives its children to the
// target (asking before one replaces a child of the same name), an item of the level below becomes a
// child (asking before it replaces different content, and for a new name when the same content is
// already there). What is not inserted is deleted.
SPasteMerge InsertPastedItem(CQVInfo &target, std::unique_ptr<CQVInfo> pasted, IPasteAsker &asker);

// Message 221 filled with the types and names of parent and child.
QString ReplaceQuestion(const CQVInfo &parent, const CQVInfo &child);
