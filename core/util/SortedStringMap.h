#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Names kept in preference order, each with a value: names found in the preference list come first,
// in that list's order, then all others alphabetically ignoring case. A name equal to ones already
// there goes after them, so equal names keep their arrival order.
class CSortedStringMapBase
{
public:
    // Adds text to the end of the preference list.
    void AppendString(const QString &text);

    qsizetype GetCount() const { return m_names.size(); }
    const QString &GetName(qsizetype index) const { return m_names.at(index); }
    const QStringList &GetNames() const { return m_names; }
    const QStringList &GetPreferences() const { return m_preferences; }

    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(const QString &a, const QString &b) const;

protected:
    // Inserts name before the first entry that sorts after it; returns its index.
    qsizetype InsertName(const QString &name);
    void RemoveAllNames();

private:
    QStringList m_names;
    QStringList m_preferences;
    // Whether m_names is in order, so that the insert position can be found by bisection. A name
    // already present that becomes preferred moves in the order and leaves the list unsorted.
    bool m_sorted = true;
};

template <typename T>
class CSortedStringMap final : public CSortedStringMapBase
{
public:
    qsizetype Insert(const QString &name, T value)
    {
        const qsizetype index = InsertName(name);
        m_values.insert(index, std::move(value));
        return index;
    }

    const T &GetValue(qsizetype index) const { return m_values.at(index); }
    const QList<T> &GetValues() const { return m_values; }

    // Empties names and values; the preference list stays for the next filling.
    void RemoveAll()
    {
        RemoveAllNames();
        m_values.clear();
    }

private:
    QList<T> m_values;
};
