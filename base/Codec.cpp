#include "base/Codec.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five codes the code page leaves undefined, which decode to
// the C1 control of the same number (as Windows does) and encode back to themselves.
// clang-format off
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// clang-format on

constexpr char16_t DecodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t mapped = kHighControls[b - 0x80];
        return mapped ? mapped : char16_t(b);
    }
    return char16_t(b);
}

// Every byte's character at once: archives decode millions of text bytes on open.
constexpr std::array<char16_t, 256> kDecodeTable = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = DecodeByte(static_cast<unsigned char>(b));
    return table;
}();

} // namespace

QString DecodeAnsi(const char *bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Stored texts are mostly ASCII: sixteen such bytes widen at once, others go through the table.
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        if (_mm_movemask_epi8(block) != 0) {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = kDecodeTable[static_cast<unsigned char>(bytes[k])];
            continue;
        }
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(block, zero));
    }
#endif
    for (; i < length; ++i)
        out[i] = kDecodeTable[static_cast<unsigned char>(bytes[i])];
    return text;
}

QString DecodeAnsi(const QByteArray &bytes)
{
    return DecodeAnsi(bytes.constData(), bytes.size());
}

char EncodeAnsiChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u || (kHighControls[i] == 0 && u == 0x80 + i))
            return char(0x80 + i);
    }
    return '?';
}

qsizetype EncodeAnsi(QStringView text, char *out)
{
    const char16_t *in = text.utf16();
    const qsizetype size = text.size();
    qsizetype n = 0;
    qsizetype i = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Stored texts are mostly ASCII: eight such characters narrow at once.
        const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= size; i += 8, n += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + n), _mm_packus_epi16(units, units));
        }
        // A tail of fewer than eight: the last eight characters, the first of which were just
        // written. When all are ASCII they were written one byte each, so writing them again
        // changes nothing.
        if (i + 8 > size && i < size && size >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + size - 8));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out + n - (i + 8 - size)), _mm_packus_epi16(units, units));
                n += size - i;
                break;
            }
        }
#endif
        // Up to eight characters one at a time: the block that held other characters, or the tail.
        for (const qsizetype stop = std::min(size, i + 8); i < stop; ++i) {
            const char16_t u = in[i];
            if (u < 0x80) {
                out[n++] = char(u);
                continue;
            }
            // A surrogate pair is one character outside the code page: one "?", not two.
            if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
                ++i;
            out[n++] = EncodeAnsiChar(QChar(u));
        }
    }
    return n;
}

QByteArray EncodeAnsi(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(EncodeAnsi(QStringView(text), bytes.data()));
    return bytes;
}

QString ThroughCodePage(const QString &text)
{
    // ASCII and Latin-1 letters are the same code in both directions.
    const bool fits = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 || (u >= 0xA0 && u <= 0xFF);
    });
    return fits ? text : DecodeAnsi(EncodeAnsi(text));
}

namespace {

// The length of the character at i: two for a surrogate pair, one otherwise (a lone surrogate too).
qsizetype CharacterLength(QStringView text, qsizetype i)
{
    return QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())
        ? 2
        : 1;
}

bool InCodePage(QStringView character)
{
    return character.size() == 1 && (character[0] == u'?' || EncodeAnsiChar(character[0]) != '?');
}

} // namespace

QString CharactersOutsideCodePage(QStringView text)
{
    QString outside;
    for (qsizetype i = 0; i < text.size();) {
        const QStringView character = text.mid(i, CharacterLength(text, i));
        if (!InCodePage(character) && !outside.contains(character))
            outside += character;
        i += character.size();
    }
    return outside;
}

QString KeepCodePageCharacters(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView character = text.mid(i, CharacterLength(text, i));
        if (InCodePage(character))
            kept += character;
        i += character.size();
    }
    return kept;
}
