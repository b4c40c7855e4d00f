#include "platform/storage/Storage.h"

CStorage::CStorage() = default;
CStorage::~CStorage() = default;
CStorage::CStorage(CStorage &&) noexcept = default;
CStorage &CStorage::operator=(CStorage &&) noexcept = default;

CStorage::CStorage(const CStorage &other)
{
    m_elements.reserve(other.m_elements.size());
    for (const SEntry &entry : other.m_elements) {
        m_elements.push_back(
            {entry.name, entry.data, entry.storage ? std::make_unique<CStorage>(*entry.storage) : nullptr});
    }
    m_index = other.m_index;
}

CStorage &CStorage::operator=(const CStorage &other)
{
    if (this != &other)
        *this = CStorage(other);
    return *this;
}

bool CStorage::IsValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > MAX_NAME_LENGTH)
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!')
            return false;
    }
    return true;
}

const CStorage::SEntry *CStorage::Find(const QString &name) const
{
    const auto found = m_index.constFind(name.toCaseFolded());
    return found != m_index.cend() ? &m_elements[*found] : nullptr;
}

void CStorage::Append(SEntry entry)
{
    m_index.insert(entry.name.toCaseFolded(), m_elements.size());
    m_elements.push_back(std::move(entry));
}

void CStorage::Reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_elements.size(); ++i)
        m_index.insert(m_elements[i].name.toCaseFolded(), i);
}

CStorage::SEntry *CStorage::Find(const QString &name)
{
    return const_cast<SEntry *>(std::as_const(*this).Find(name));
}

std::vector<CStorage::SElement> CStorage::EnumElements() const
{
    std::vector<SElement> elements;
    elements.reserve(m_elements.size());
    for (const SEntry &entry : m_elements)
        elements.push_back({entry.name, entry.storage != nullptr, entry.storage ? 0 : entry.data.size()});
    return elements;
}

bool CStorage::HasStream(const QString &name) const
{
    const SEntry *entry = Find(name);
    return entry && !entry->storage;
}

std::optional<QByteArray> CStorage::ReadStream(const QString &name) const
{
    const SEntry *entry = Find(name);
    if (!entry || entry->storage)
        return std::nullopt;
    return entry->data;
}

const QByteArray *CStorage::GetStream(const QString &name) const
{
    const SEntry *entry = Find(name);
    return entry && !entry->storage ? &entry->data : nullptr;
}

bool CStorage::WriteStream(const QString &name, const QByteArray &data)
{
    if (!IsValidName(name))
        return false;
    if (SEntry *entry = Find(name)) {
        if (entry->storage)
            return false;
        entry->data = data;
        return true;
    }
    Append({name, data, nullptr});
    return true;
}

const CStorage *CStorage::OpenStorage(const QString &name) const
{
    const SEntry *entry = Find(name);
    return entry ? entry->storage.get() : nullptr;
}

CStorage *CStorage::OpenStorage(const QString &name)
{
    SEntry *entry = Find(name);
    return entry ? entry->storage.get() : nullptr;
}

CStorage *CStorage::CreateStorage(const QString &name)
{
    if (!IsValidName(name))
        return nullptr;
    if (SEntry *entry = Find(name))
        return entry->storage.get();
    Append({name, {}, std::make_unique<CStorage>()});
    return m_elements.back().storage.get();
}

bool CStorage::RemoveElement(const QString &name)
{
    const auto found = m_index.constFind(name.toCaseFolded());
    if (found == m_index.cend())
        return false;
    m_elements.erase(m_elements.begin() + qsizetype(*found));
    Reindex();
    return true;
}
