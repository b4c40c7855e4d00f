/*
 * Reads lines from a file and offers the hash and the blank test for them. Next hands out a line
 * straight from the read buffer when it lies there whole. A line that crosses a refill is gathered
 * in m_carry instead, and both places are reused, so a result lasts only until the next call.
 */
#include "compare/DiffUtil.h"

#include <cstring>

namespace {

constexpr qint64 BUFFER_SIZE = 256 * 1024;

} // namespace

quint32 hash_string(const char *text, qint64 length, bool ignoreBlanks)
{
    // FNV-1a: quick on short lines and spreads single-character differences over all bits.
    quint32 hash = 2166136261u;
    // Read as unsigned, or bytes above 127 would be sign-extended and disturb the upper bits of
    // the hash.
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    for (qint64 i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        // With the option on, "a b" and "ab" give the same hash, and a line of spaces gives that
        // of an empty line.
        if (ignoreBlanks && (c == ' ' || c == '\t'))
            continue;
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

bool utils_isblank(const char *text, qint64 length)
{
    for (qint64 i = 0; i < length; ++i) {
        switch (text[i]) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '\v':
        case '\f':
            continue;
        default:
            return false;
        }
    }
    return true;
}

CLineReader::CLineReader(const QString &path)
    : m_file(path)
{
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_buffer = std::make_unique<char[]>(size_t(BUFFER_SIZE));
}

bool CLineReader::Fill()
{
    const qint64 got = m_file.read(m_buffer.get(), BUFFER_SIZE);
    m_start = 0;
    m_end = got > 0 ? got : 0;
    if (got < 0)
        m_failed = true;
    // A read error ends the reading as well, so Next does not try again.
    if (got <= 0)
        m_eof = true;
    return got > 0;
}

const char *CLineReader::Next(qint64 *length)
{
    if (!IsOpen())
        return nullptr;
    m_carry.clear();
    for (;;) {
        if (m_start == m_end && (m_eof || !Fill())) {
            // The last line of a file that does not end with a line break.
            if (m_carry.empty())
                return nullptr;
            *length = qint64(m_carry.size());
            return m_carry.data();
        }
        const char *begin = m_buffer.get() + m_start;
        const auto *newline = static_cast<const char *>(std::memchr(begin, '\n', size_t(m_end - m_start)));
        if (!newline) {
            m_carry.insert(m_carry.end(), begin, static_cast<const char *>(m_buffer.get() + m_end));
            m_start = m_end;
            continue;
        }
        const qint64 taken = newline - begin;
        m_start += taken + 1;
        // For "ab\r\n" taken is 3, the length becomes 2 and m_start moves on by 4.
        if (m_carry.empty()) {
            *length = taken > 0 && begin[taken - 1] == '\r' ? taken - 1 : taken;
            return begin;
        }
        m_carry.insert(m_carry.end(), begin, newline);
        // The \r may have been the last byte before a refill, so it is looked for in the gathered
        // text.
        if (m_carry.back() == '\r')
            m_carry.pop_back();
        *length = qint64(m_carry.size());
        return m_carry.data();
    }
}
