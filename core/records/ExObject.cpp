#include "core/records/ExObject.h"

#include <algorithm>

#include "base/Codec.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(CExObject, CObject, VERSIONABLE_SCHEMA | 0);

// A text value is stored as UTF-16, which needs no code page: it keeps every character, so a file
// opened on a system of another language gives each text back exactly as it was read. What a user may
// type into it is the fields' concern, which refuse what the code page lacks.
void CExObject::SetString(const QString &name, const QString &text)
{
    if (text.isEmpty())
        RemoveValue(name);
    else
        SetVariant(name, CVariant::FromString(text));
}

void CExObject::SetInt(const QString &name, int value)
{
    SetVariant(name, CVariant::FromInt(value));
}

void CExObject::SetVariant(const QString &name, const CVariant &value)
{
    if (std::unique_ptr<CExValue> *existing = m_values.Find(name))
        (*existing)->SetVariant(value);
    else
        m_values.SetAt(name, std::make_unique<CExValue>(value));
}

const CVariant *CExObject::FindVariant(const QString &name) const
{
    const std::unique_ptr<CExValue> *value = m_values.Find(name);
    return value ? &(*value)->GetVariant() : nullptr;
}

bool CExObject::GetString(const QString &name, QString &text) const
{
    const CVariant *variant = FindVariant(name);
    if (!variant || variant->m_type != VT_BSTR)
        return false;
    text = variant->m_text;
    return true;
}

bool CExObject::GetStringThroughCodePage(const QString &name, QString &text) const
{
    if (!GetString(name, text))
        return false;
    text = ThroughCodePage(text);
    return true;
}

bool CExObject::GetInt(const QString &name, int &value) const
{
    const CVariant *variant = FindVariant(name);
    if (!variant || variant->m_type != VT_I4)
        return false;
    value = int(variant->m_integer);
    return true;
}

void CExObject::RemoveValue(const QString &name)
{
    m_values.Remove(name);
}

void CExObject::RemoveAllValues()
{
    m_values.Clear();
}

void CExObject::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CExObject), schema);
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(m_values.size()));
        m_values.ForEach([&ar](const QString &name, const std::unique_ptr<CExValue> &value) {
            ar << name;
            ar.WriteObject(value.get());
        });
        return;
    }

    RemoveAllValues();
    const quint32 count = ar.ReadCount(3); // at least a one-byte name and a reference word
    m_values.Reserve(std::min<size_t>(count, decltype(m_values)::INDEX_THRESHOLD));
    for (quint32 i = 0; i < count; ++i) {
        // Every record of a kind carries the same few value names: the records of one file share
        // one copy of each.
        QString name;
        ar.ReadSharedText(name);
        // A null or shared value has nothing this bag could own: the name is dropped.
        if (std::unique_ptr<CExValue> value = ReadOwnedObject<CExValue>(ar))
            m_values.SetAt(name, std::move(value));
        else
            m_values.Remove(name);
    }
}
