#pragma once

#include <QString>

#include <vector>

class CDynamicChecklist;

// The content of a checklist as the viewer shows it, and the renames its spelling check makes.

struct SChecklistViewNode
{
    enum class Kind
    {
        Root,
        SubProcess,
        User,
        Task,
        Category, // of hazards (list 2) or of risk reduction methods (list 4)
        Hazard,
        Method,
    };
    Kind kind = Kind::Root;
    int list = -1;
    QString text;
    int image = 0; // of the tree image list
    std::vector<SChecklistViewNode> children;
};

// Four roots: "Sub-processes", "Users / Tasks" (each user with its own tasks), "Hazards" (unmarked
// categories with their unmarked hazards) and "Solutions" (unmarked categories with their unmarked
// methods, temporary or not). Other temporary entries are left out.
std::vector<SChecklistViewNode> BuildChecklistView(const CDynamicChecklist &checklist);

// Renames node (under parent; the parent is the user of a task, the category of a hazard or method)
// to newName in the checklist, as a permanent change without telling observers; a user's own tasks go
// with the new name. 0 when renamed, else the message that tells of an entry of that name already in
// its place (nothing changed).
unsigned RenameChecklistViewNode(
    CDynamicChecklist &checklist, const SChecklistViewNode &node, const QString &parent, const QString &newName);
