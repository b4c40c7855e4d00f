#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "core/services/ChecklistService.h"

// A dynamic checklist held only in memory, with the look-up, addition and flag rules of the library's
// checklist. Tests install it to give items a known order; it reads and writes no file.
class CMemoryChecklist final : public IDynamicChecklist
{
public:
    CMemoryChecklist();

    int FindItem(int list, const QString &name) const override;
    int FindSubItem(int list, const QString &item, const QString &subItem) const override;
    int AddItem(int list, const QString &name, bool temporary) override;
    int AddSubItem(int list, const QString &item, const QString &subItem, bool temporary) override;
    int CopyItem(int list, const QString &source, const QString &newName, bool temporary) override;
    int UpdateSubItem(
        int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked) override;
    bool NextItemByMask(
        int list, int &position, QString &name, quint8 *temporary, int value, int mask, quint8 *marked) const override;
    bool GetNext(int list,
        int &position,
        const QString &item,
        QString &name,
        quint8 *temporary,
        int value,
        int mask,
        quint8 *marked) const override;
    void SetMarkFlag(int list, const QString &item, const QString &subItem, bool set) override;
    QString GetFirstName() const override { return m_firstName; }
    bool GetSubItemAttribute(
        int list, const QString &item, const QString &subItem, const QString &name, QString &value) const override;
    bool SetSubItemAttributeAt(
        int list, const QString &item, int position, const QString &name, const QString &value) override;

    void SetFirstName(const QString &name) { m_firstName = name; }
    // Number of permanent additions since construction (what the real checklist would have to save).
    int GetChangeCount() const { return m_changeCount; }

private:
    struct SubItem
    {
        QString name;
        quint8 flags = 0;
        QMap<QString, QString> attributes; // names compared exactly
    };
    struct Item
    {
        QString name;
        quint8 flags = 0;
        QList<SubItem> subItems;
    };

    const Item *Find(int list, const QString &name) const;
    Item *Find(int list, const QString &name);
    static int IndexOf(const QList<SubItem> &subItems, const QString &name);

    QList<Item> m_lists[ChecklistLists::COUNT];
    QString m_firstName;
    int m_changeCount = 0;
};

// Installs a memory checklist for the lifetime of the guard and restores the previous one after.
class CScopedMemoryChecklist
{
public:
    CScopedMemoryChecklist()
        : m_previous(InstallDynamicChecklist(&m_checklist))
    {
    }
    ~CScopedMemoryChecklist() { InstallDynamicChecklist(m_previous); }
    CScopedMemoryChecklist(const CScopedMemoryChecklist &) = delete;
    CScopedMemoryChecklist &operator=(const CScopedMemoryChecklist &) = delete;

    CMemoryChecklist *operator->() { return &m_checklist; }
    CMemoryChecklist &Get() { return m_checklist; }

private:
    CMemoryChecklist m_checklist;
    IDynamicChecklist *m_previous;
};
