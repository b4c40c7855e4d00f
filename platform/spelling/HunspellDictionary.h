#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// One hunspell dictionary (an .aff and a .dic file). Words travel to hunspell in the dictionary's own
// encoding: a word that encoding cannot hold is not in the dictionary and gets no suggestions.
class CHunspellDictionary
{
public:
    // basePath is the dictionary's path without ".aff" / ".dic".
    explicit CHunspellDictionary(const QString &basePath);
    ~CHunspellDictionary();
    CHunspellDictionary(const CHunspellDictionary &) = delete;
    CHunspellDictionary &operator=(const CHunspellDictionary &) = delete;

    bool IsValid() const;
    const QString &GetBasePath() const { return m_basePath; }
    bool Spell(const QString &word) const;
    QStringList Suggest(const QString &word) const;

private:
    struct Impl;
    QString m_basePath;
    std::unique_ptr<Impl> m_impl;
};
