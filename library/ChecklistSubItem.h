#pragma once

#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>

// Orders attribute names by their Windows-1252 bytes: the order in which the file writes them.
struct AnsiNameLess
{
    bool operator()(const QString &a, const QString &b) const;
};

// One entry below a checklist item: a user, a task, a hazard, a sub-process, a method... with its
// flag bits (ChecklistFlags) and named text attributes ("description" of a hazard, "Type" and
// "Details" of a sub-process). Attribute names are matched exactly.
class CChecklistSubItem
{
public:
    using Attributes = std::map<QString, QString, AnsiNameLess>;

    explicit CChecklistSubItem(const QString &name, quint8 flags = 0);
    virtual ~CChecklistSubItem() = default;
    CChecklistSubItem(const CChecklistSubItem &) = default;
    CChecklistSubItem &operator=(const CChecklistSubItem &) = default;

    const QString &GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    quint8 GetFlags() const { return m_flags; }
    void SetFlags(quint8 flags) { m_flags = flags; }
    void SetFlag(quint8 bit, bool set);

    const Attributes &GetAttributes() const { return m_attributes; }
    std::optional<QString> GetAttribute(const QString &name) const;
    void SetAttribute(const QString &name, const QString &value) { m_attributes[name] = value; }
    void RemoveAttribute(const QString &name) { m_attributes.erase(name); }

private:
    QString m_name;
    quint8 m_flags = 0;
    Attributes m_attributes;
};
