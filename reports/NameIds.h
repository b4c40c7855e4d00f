#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Distinct names in order of first appearance, compared exactly; a name's id is its position plus
// the id of the first name.
class CNameIds
{
public:
    explicit CNameIds(int firstId = 1)
        : m_firstId(firstId)
    {
    }

    int IdOf(const QString &name)
    {
        const auto found = m_ids.constFind(name);
        if (found != m_ids.constEnd())
            return *found;
        const int id = m_firstId + int(m_names.size());
        m_ids.insert(name, id);
        m_names.append(name);
        return id;
    }
    const QStringList &Names() const { return m_names; }
    int FirstId() const { return m_firstId; }

private:
    int m_firstId;
    QHash<QString, int> m_ids;
    QStringList m_names;
};
