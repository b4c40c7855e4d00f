#pragma once

#include <QString>

#include <memory>

#include "core/records/ExValue.h"
#include "platform/archive/HashedStringMap.h"
#include "platform/archive/Object.h"

// The serializable base of the records of an analysis. Besides its fixed fields each record carries
// a bag of named values: fields added after a class's schema froze travel there, and a reader that
// does not know a name keeps it and writes it back unchanged.
class CExObject : public CObject
{
    DECLARE_SERIAL(CExObject)

public:
    CExObject() = default;
    ~CExObject() override = default;

    // An empty text removes the value. Texts keep every character, whatever the code page.
    void SetString(const QString &name, const QString &text);
    void SetInt(const QString &name, int value);
    // Replaces the variant of an existing value (whatever its type) or adds a new value.
    void SetVariant(const QString &name, const CVariant &value);

    // The getters fill their output only when the value exists with their type, so callers read
    // into a variable that already holds the default.
    bool GetString(const QString &name, QString &text) const;
    // The same for a value older files kept that now moves into a field stored in the code page: it
    // reads as the next save will store it, so what is shown is what is kept.
    bool GetStringThroughCodePage(const QString &name, QString &text) const;
    bool GetInt(const QString &name, int &value) const;
    const CVariant *FindVariant(const QString &name) const;
    qsizetype GetValueCount() const { return m_values.size(); }

    void RemoveValue(const QString &name);
    void RemoveAllValues();

    // The bag: a count, then per value its name and a reference to its CExValue. The record's class
    // record for CExObject is written by the derived record before calling this.
    void Serialize(CArchive &ar) override;

private:
    CHashedStringMap<std::unique_ptr<CExValue>> m_values;
};
