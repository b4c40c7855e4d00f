/*
 * Implements the flag bits and attribute lookup of checklist entries, and the byte order of
 * attribute names.
 */
#include "library/ChecklistItem.h"

#include "base/Codec.h"

bool AnsiNameLess::operator()(const QString &a, const QString &b) const
{
    // Names that encode to the same bytes count as one key in the attribute map.
    return EncodeAnsi(a) < EncodeAnsi(b);
}

CChecklistSubItem::CChecklistSubItem(const QString &name, quint8 flags)
    : m_name(name)
    , m_flags(flags)
{
}

void CChecklistSubItem::SetFlag(quint8 bit, bool set)
{
    // With flags 0x05, clearing bit 0x04 leaves 0x01.
    m_flags = set ? quint8(m_flags | bit) : quint8(m_flags & ~bit);
}

std::optional<QString> CChecklistSubItem::GetAttribute(const QString &name) const
{
    // A missing name gives nullopt and is not inserted; an attribute set to empty text is still
    // returned.
    const auto it = m_attributes.find(name);
    if (it == m_attributes.end())
        return std::nullopt;
    return it->second;
}

CChecklistItem::CChecklistItem(const QString &name, quint8 flags)
    : m_name(name)
    , m_flags(flags)
{
}

void CChecklistItem::SetFlag(quint8 bit, bool set)
{
    m_flags = set ? quint8(m_flags | bit) : quint8(m_flags & ~bit);
}
