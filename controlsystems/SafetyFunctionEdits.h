#pragma once

#include <QString>
#include <QStringList>

class CDynamicChecklist;

// The edits of the safety functions editor on the active checklist's safety functions (list 6): types
// (the list's categories) and the safety functions of a type. Every change passes the checklist's lock
// first (EnsureChecklistEditable): a read-only or locked checklist that stays locked changes in no way,
// additions and renames included. A name that is taken already is refused with its message.
class CSafetyFunctionEdits
{
public:
    explicit CSafetyFunctionEdits(CDynamicChecklist &checklist);

    // The entries shown: types in checklist order, and the safety functions of a type.
    QStringList GetTypes() const;
    QStringList GetFunctions(const QString &type) const;

    // Each returns whether the checklist changed.
    bool AddType(const QString &name);
    // A change of letter case alone renames the type itself.
    bool RenameType(const QString &oldName, const QString &newName);
    bool DeleteType(const QString &name);
    bool MoveType(const QString &name, bool up);
    bool AddFunction(const QString &type, const QString &name);
    bool RenameFunction(const QString &type, const QString &oldName, const QString &newName);
    bool DeleteFunction(const QString &type, const QString &name);
    bool MoveFunction(const QString &type, const QString &name, bool up);

private:
    CDynamicChecklist &m_checklist;
};
