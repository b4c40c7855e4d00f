#pragma once

#include <QString>

#include <optional>

// Where the spelling engine keeps its own options (dictionary folders and files, option bits,
// auto-correct, suggestion depth): named values under one key that the program chooses.
class ISpellingOptionStore
{
public:
    virtual ~ISpellingOptionStore() = default;
    virtual std::optional<QString> ReadText(const QString &name) const = 0;
    virtual std::optional<int> ReadNumber(const QString &name) const = 0;
    virtual void WriteText(const QString &name, const QString &text) = 0;
    virtual void WriteNumber(const QString &name, int number) = 0;
};
