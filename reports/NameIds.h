#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "base/LanguageText.h"

// Distinct names in order of first appearance, compared exactly (a name typed in another form of the
// same letters is the same name, listed in the form it first came in); a name's id is its position
// plus the id of the first name.
class CNameIds
{
public:
    explicit CNameIds(int firstId = 1)
        : m_firstId(firstId)
    {
    }

    int IdOf(const QString &name)
    {
        const QString key = CanonicalText(name);
        const auto found = m_ids.constFind(key);
        if (found != m_ids.constEnd())
            return *found;
        const int id = m_firstId + int(m_names.size());
        m_ids.insert(key, id);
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
