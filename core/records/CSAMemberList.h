#pragma once

#include <QList>

#include "core/records/SerializableUIntArray.h"

// The members of a control-system group: control-system ids in ascending order of insertion, each
// with a value that the group's owner keeps beside it. Only the ids are archived.
class CCSAMemberList
{
public:
    // Inserts before the first greater id (at the end when none is); returns the index.
    qsizetype Insert(quint32 id, quint32 value);
    qsizetype Add(quint32 id) { return Insert(id, 0); }
    // Removes count entries from index in both arrays.
    void RemoveAt(qsizetype index, qsizetype count = 1);
    // Grows with id 0 and value 0, or cuts, both arrays.
    void SetSize(qsizetype size);
    void FreeExtra();
    void RemoveAll();

    qsizetype GetSize() const { return m_ids.size(); }
    quint32 GetAt(qsizetype index) const { return m_ids.at(index); }
    quint32 GetValueAt(qsizetype index) const { return m_values.at(index); }
    void SetValueAt(qsizetype index, quint32 value) { m_values[index] = value; }
    const CSerializableUIntArray &GetIds() const { return m_ids; }

    // Archives the ids only. Loading gives every loaded id a value of 0, so the two arrays stay
    // parallel; what the owner keeps in the values is rebuilt by the owner after a load.
    void Serialize(CArchive &ar);

private:
    CSerializableUIntArray m_ids;
    QList<quint32> m_values;
};
