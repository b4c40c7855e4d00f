#include "base/AnsiCodePage.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five codes the code page leaves undefined.
// clang-format off
constexpr std::array<char16_t, 32> kWesternHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// clang-format on

constexpr int kDoubleByteCodePages[] = {932, 936, 949, 950};

// Characters that the national standard of a double-byte code page names at a code the system's table
// gives another form, written at that code as a Windows system of the language writes them: an input
// method or a text pasted from a standard gives these forms. Each reads back as the table's form. Only
// characters the table has no code for are added. 949 holds every character of its national standard
// (KS X 1001) where the standard puts it; its one addition is the won sign, as the standard's full-width
// one.
struct SNationalForm
{
    int codePage;
    char16_t unit;
    quint16 code;
};
// clang-format off
constexpr SNationalForm kNationalForms[] = {
    // JIS X 0208 and JIS X 0201 under 932.
    {932, 0x301C, 0x8160}, // 〜 wave dash, read as ～
    {932, 0x2212, 0x817C}, // − minus sign, read as －
    {932, 0x2016, 0x8161}, // ‖ double vertical line, read as ∥
    {932, 0x00A2, 0x8191}, // ¢, read as ￠
    {932, 0x00A3, 0x8192}, // £, read as ￡
    {932, 0x00AC, 0x81CA}, // ¬, read as ￢
    {932, 0x2014, 0x815C}, // — em dash, read as ―
    // ¥ and ‾ are 0x5C and 0x7E of JIS X 0201, which read back as "\\" and "~" and which this
    // platform's fonts draw so: they take the full-width forms of JIS X 0208, which read back as signs.
    {932, 0x00A5, 0x818F}, // ¥, read as ￥
    {932, 0x203E, 0x8150}, // ‾ overline, read as ￣
    // GB 2312 under 936.
    {936, 0x30FB, 0xA1A4}, // ・ katakana middle dot, read as ·
    // KS X 1001 under 949: ₩ is 0x5C of KS X 1003, which reads back as "\\" and which this
    // platform's fonts draw so.
    {949, 0x20A9, 0xA3DC}, // ₩ won sign, read as ￦
    // Big5 under 950.
    {950, 0x2022, 0xA145}, // • bullet, read as ‧
    {950, 0xFF64, 0xA14E}, // ､ halfwidth ideographic comma, read as ﹑
    {950, 0x203E, 0xA1C2}, // ‾ overline, read as ¯
    {950, 0x223C, 0xA1E3}, // ∼ tilde operator, read as ～
    {950, 0x2641, 0xA1F2}, // ♁ earth, read as ⊕
    {950, 0x2609, 0xA1F3}, // ☉ sun, read as ⊙
    {950, 0x00A5, 0xA244}, // ¥, read as ￥
    {950, 0x00A2, 0xA246}, // ¢, read as ￠
    {950, 0x00A3, 0xA247}, // £, read as ￡
};
// clang-format on

bool IsDoubleByteNumber(int number)
{
    return std::find(std::begin(kDoubleByteCodePages), std::end(kDoubleByteCodePages), number)
        != std::end(kDoubleByteCodePages);
}

bool IsSupportedNumber(int number)
{
    return number == 874 || (number >= 1250 && number <= 1258) || IsDoubleByteNumber(number);
}

// Bytes that may follow a lead byte in any of the double-byte code pages. A lead byte followed by
// another byte (a control, a digit, "<", "=") stands alone, and the byte after it is read on its own.
bool MayBeTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte != 0x7F && byte != 0xFF;
}

bool IsCombiningMark(char16_t unit)
{
    return unit >= 0x0300 && unit <= 0x036F;
}

// The system's converter, used once per code page to fill its tables.
class CConverter
{
public:
    enum class Result
    {
        Converted,
        Incomplete,
        Invalid
    };

    CConverter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~CConverter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    CConverter(const CConverter &) = delete;
    CConverter &operator=(const CConverter &) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input from a fresh state; output holds what came out, the pending character of
    // a composing converter (1255, 1258) included.
    Result Convert(QByteArrayView input, QByteArray &output)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[32];
        char *in = const_cast<char *>(input.data());
        size_t inLeft = size_t(input.size());
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == size_t(-1))
            return errno == EINVAL ? Result::Incomplete : Result::Invalid;
        if (iconv(m_cd, nullptr, nullptr, &out, &outLeft) == size_t(-1))
            return Result::Invalid;
        output = QByteArray(buffer, qsizetype(out - buffer));
        return Result::Converted;
    }

private:
    iconv_t m_cd;
};

// The one UTF-16 unit that output holds, or 0.
char16_t SingleUnit(const QByteArray &output)
{
    if (output.size() != 2)
        return 0;
    return char16_t(quint8(output[0]) | (quint8(output[1]) << 8));
}

} // namespace

CAnsiCodePage::CAnsiCodePage(int number)
    : m_number(number)
    , m_doubleByte(IsDoubleByteNumber(number))
    , m_encode(std::make_unique<quint16[]>(0x10000))
{
}

const CAnsiCodePage &CAnsiCodePage::Western()
{
    static const CAnsiCodePage western = [] {
        CAnsiCodePage page(1252);
        page.BuildWestern();
        return page;
    }();
    return western;
}

const CAnsiCodePage *CAnsiCodePage::Find(int number)
{
    if (number == 1252)
        return &Western();
    if (!IsSupportedNumber(number))
        return nullptr;
    // Built once and never freed: callers keep the pointer for the life of the process.
    static QMutex mutex;
    static std::map<int, std::unique_ptr<CAnsiCodePage>> built;
    QMutexLocker lock(&mutex);
    auto found = built.find(number);
    if (found == built.end()) {
        std::unique_ptr<CAnsiCodePage> page(new CAnsiCodePage(number));
        if (!page->Build())
            page.reset();
        found = built.emplace(number, std::move(page)).first;
    }
    return found->second.get();
}

void CAnsiCodePage::BuildWestern()
{
    for (int b = 0; b < 256; ++b) {
        const char16_t mapped = b >= 0x80 && b <= 0x9F ? kWesternHighControls[size_t(b - 0x80)] : 0;
        m_single[size_t(b)] = mapped ? mapped : char16_t(b);
    }
    Invert();
}

bool CAnsiCodePage::Build()
{
    const QByteArray name = "CP" + QByteArray::number(m_number);
    CConverter decoder("UTF-16LE", name.constData());
    if (!decoder.IsOpen())
        return false;
    QByteArray output;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const CConverter::Result result = decoder.Convert(QByteArrayView(&byte, 1), output);
        const char16_t unit = result == CConverter::Result::Converted ? SingleUnit(output) : 0;
        if (unit || b == 0) {
            m_single[size_t(b)] = char16_t(unit);
        } else if (m_doubleByte && b >= 0x80 && result == CConverter::Result::Incomplete) {
            m_lead[size_t(b)] = true;
            m_single[size_t(b)] = ByteEscape(quint8(b));
        } else if (!m_doubleByte && b >= 0x80 && b < 0xA0) {
            // Undefined: Windows gives single-byte code pages the control character of the number.
            m_single[size_t(b)] = char16_t(b);
        } else {
            m_single[size_t(b)] = ByteEscape(quint8(b));
        }
    }
    if (m_doubleByte) {
        m_double = std::make_unique<char16_t[]>(0x10000);
        for (int lead = 0x80; lead < 256; ++lead) {
            if (!m_lead[size_t(lead)])
                continue;
            for (int trail = 0x40; trail < 256; ++trail) {
                if (!MayBeTrailByte(quint8(trail)))
                    continue;
                const char pair[2] = {char(lead), char(trail)};
                if (decoder.Convert(QByteArrayView(pair, 2), output) == CConverter::Result::Converted)
                    m_double[size_t(lead * 256 + trail)] = SingleUnit(output);
            }
        }
    }
    Invert();
    if (m_doubleByte)
        PreferTheConvertersCodes(name);
    EscapeCodesThatWriteOtherBytes();
    AddNationalForms();
    return true;
}

void CAnsiCodePage::PreferTheConvertersCodes(const QByteArray &name)
{
    // Characters that two codes decode to: the code the system's converter writes for them.
    std::vector<int> seen(0x10000, 0);
    for (int code = 0x8000; code < 0x10000; ++code) {
        if (const char16_t unit = m_double[size_t(code)])
            ++seen[unit];
    }
    CConverter encoder(name.constData(), "UTF-16LE");
    if (!encoder.IsOpen())
        return;
    QByteArray output;
    for (int unit = 0; unit < 0x10000; ++unit) {
        if (seen[size_t(unit)] < 2)
            continue;
        const char in[2] = {char(unit & 0xFF), char(unit >> 8)};
        if (encoder.Convert(QByteArrayView(in, 2), output) != CConverter::Result::Converted || output.size() != 2)
            continue;
        const int code = quint8(output[0]) * 256 + quint8(output[1]);
        if (m_double[size_t(code)] == unit)
            m_encode[size_t(unit)] = quint16(code);
    }
}

void CAnsiCodePage::EscapeCodesThatWriteOtherBytes()
{
    // A code whose character is written with another code would lose its bytes at the next save: it
    // reads as escapes instead, which write it again as it was.
    for (int b = 0; b < 256; ++b) {
        const char16_t unit = m_single[size_t(b)];
        if (!m_lead[size_t(b)] && !IsByteEscape(unit) && m_encode[unit] != quint16(b))
            m_single[size_t(b)] = ByteEscape(quint8(b));
    }
    if (m_doubleByte) {
        for (int code = 0x8000; code < 0x10000; ++code) {
            const char16_t unit = m_double[size_t(code)];
            if (unit && m_encode[unit] != quint16(code))
                m_double[size_t(code)] = 0;
        }
    }
}

void CAnsiCodePage::AddNationalForms()
{
    for (const SNationalForm &form : kNationalForms) {
        if (form.codePage == m_number && m_encode[form.unit] == NO_CODE)
            m_encode[form.unit] = form.code;
    }
}

void CAnsiCodePage::Invert()
{
    std::fill(m_encode.get(), m_encode.get() + 0x10000, NO_CODE);
    // Lower codes first.
    for (int b = 0; b < 256; ++b) {
        const char16_t unit = m_single[size_t(b)];
        if (!m_lead[size_t(b)] && m_encode[unit] == NO_CODE)
            m_encode[unit] = quint16(b);
    }
    if (m_doubleByte) {
        for (int code = 0x8000; code < 0x10000; ++code) {
            const char16_t unit = m_double[size_t(code)];
            if (unit && m_encode[unit] == NO_CODE)
                m_encode[unit] = quint16(code);
        }
    }
    // Halves of surrogate pairs are never characters of a code page; byte escapes write their byte.
    std::fill(m_encode.get() + 0xD800, m_encode.get() + 0xE000, NO_CODE);
    for (int b = 0; b < 256; ++b)
        m_encode[ByteEscape(quint8(b))] = quint16(b);
}

QByteArray CAnsiCodePage::XmlName() const
{
    switch (m_number) {
    // "Shift_JIS" and "Big5" name the national standards, which lack codes 932 and 950 use (0x8740
    // "①", 0xA3E1 "€"); GBK is the registered name of 936 itself.
    case 932:
        return "windows-31j";
    case 936:
        return "GBK";
    case 949:
        return "CP949";
    case 950:
        return "CP950";
    default:
        return "windows-" + QByteArray::number(m_number);
    }
}

int CAnsiCodePage::NumberOfName(QByteArrayView name)
{
    static const std::map<QByteArray, int> aliases = {
        {"shift_jis", 932},
        {"shift-jis", 932},
        {"sjis", 932},
        {"windows-31j", 932},
        {"ms932", 932},
        {"gbk", 936},
        {"gb2312", 936},
        {"ms936", 936},
        {"euc-kr", 949},
        {"uhc", 949},
        {"ks_c_5601-1987", 949},
        {"big5", 950},
        {"ms950", 950},
        {"tis-620", 874},
    };
    const QByteArray lower = name.trimmed().toByteArray().toLower();
    if (const auto found = aliases.find(lower); found != aliases.end())
        return found->second;
    for (const char *prefix : {"windows-", "cp", "x-cp", "ms-cp"}) {
        if (!lower.startsWith(prefix))
            continue;
        bool ok = false;
        const int number = lower.mid(qsizetype(strlen(prefix))).toInt(&ok);
        return ok && IsSupportedNumber(number) ? number : 0;
    }
    return 0;
}

QString CAnsiCodePage::Decode(const char *bytes, qsizetype length) const
{
    if (m_doubleByte)
        return DecodeDoubleByte(bytes, length);
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Stored texts are mostly ASCII: sixteen such bytes widen at once, others go through the table.
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        if (_mm_movemask_epi8(block) != 0) {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = m_single[static_cast<unsigned char>(bytes[k])];
            continue;
        }
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(block, zero));
    }
#endif
    for (; i < length; ++i)
        out[i] = m_single[static_cast<unsigned char>(bytes[i])];
    if (m_number == 1258
        && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return IsCombiningMark(c.unicode()); })) {
        // Composing may give a letter the code page writes with other bytes ("e" and an acute accent
        // become "é", 0xE9) or leave a mark it has no byte for ("ÿ" and a dot below become "ỵ" and a
        // diaeresis): such a text stays as its bytes said, so that a save writes them again.
        QString composed = text.normalized(QString::NormalizationForm_C);
        if (Encode(composed) == QByteArrayView(bytes, length))
            return composed;
    }
    return text;
}

QString CAnsiCodePage::DecodeDoubleByte(const char *bytes, qsizetype length) const
{
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype i = 0;
    qsizetype k = 0;
    while (i < length) {
#if defined(__SSE2__)
        if (i + 16 <= length) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
            if (_mm_movemask_epi8(block) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k + 8), _mm_unpackhi_epi8(block, zero));
                i += 16;
                k += 16;
                continue;
            }
        }
#endif
        for (const qsizetype stop = std::min(length, i + 16); i < stop;) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (!m_lead[byte]) {
                out[k++] = m_single[byte];
                ++i;
                continue;
            }
            if (i + 1 == length || !MayBeTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
                out[k++] = ByteEscape(byte);
                ++i;
                continue;
            }
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            if (const char16_t unit = m_double[size_t(byte) * 256 + trail]) {
                out[k++] = unit;
            } else {
                out[k++] = ByteEscape(byte);
                out[k++] = ByteEscape(trail);
            }
            i += 2;
        }
    }
    text.truncate(k);
    return text;
}

qsizetype CAnsiCodePage::Encode(QStringView text, char *out, EEscapes escapes) const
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
            if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
                ++i;
                out[n++] = '?';
                continue;
            }
            quint16 code = escapes == EEscapes::Shown && IsByteEscape(u) ? quint16('?') : m_encode[u];
            if (escapes == EEscapes::Bytes && IsByteEscape(u) && m_lead[code]) {
                switch (LoneLeadByteBefore(static_cast<unsigned char>(code), text.sliced(i + 1))) {
                case ELoneLead::Stands:
                    break;
                case ELoneLead::PairsWithTheNextEscape:
                    // The two read back as the two escapes they are, the second taken as a trail byte:
                    // it is no lead byte of its own, whatever follows it.
                    out[n++] = char(code);
                    code = m_encode[in[++i]];
                    break;
                case ELoneLead::GivesWay:
                    code = '?';
                    break;
                }
            }
            if (code < 0x100) {
                out[n++] = char(code);
            } else if (code != NO_CODE) {
                out[n++] = char(code >> 8);
                out[n++] = char(code & 0xFF);
            } else {
                n += EncodeDecomposed(u, out + n);
            }
        }
    }
    return n;
}

CAnsiCodePage::ELoneLead CAnsiCodePage::LoneLeadByteBefore(unsigned char lead, QStringView rest) const
{
    if (rest.isEmpty())
        return ELoneLead::Stands;
    const char16_t next = rest[0].unicode();
    const quint16 code = next < 0x80 ? next : m_encode[next];
    // What the code page lacks is written as "?", which no lead byte pairs with.
    if (code == NO_CODE || (QChar::isHighSurrogate(next) && rest.size() > 1 && rest[1].isLowSurrogate()))
        return ELoneLead::Stands;
    const auto first = static_cast<unsigned char>(code < 0x100 ? code : code >> 8);
    if (!MayBeTrailByte(first))
        return ELoneLead::Stands;
    // Two kept bytes that name no character together read back as they were read.
    if (IsByteEscape(next) && !m_double[size_t(lead) * 256 + first])
        return ELoneLead::PairsWithTheNextEscape;
    return ELoneLead::GivesWay;
}

qsizetype CAnsiCodePage::EncodeDecomposed(char16_t unit, char *out) const
{
    if (m_number == 1258) {
        // A letter such as "ệ" is written as the letter the code page has ("ê") and the tone mark.
        const QString parts = QString(QChar(unit)).normalized(QString::NormalizationForm_D);
        if (parts.size() >= 2) {
            const auto tryPair = [&](const QString &base, QChar mark) {
                const QString composed = base.normalized(QString::NormalizationForm_C);
                if (composed.size() != 1 || m_encode[composed[0].unicode()] >= 0x100
                    || m_encode[mark.unicode()] >= 0x100)
                    return false;
                out[0] = char(m_encode[composed[0].unicode()]);
                out[1] = char(m_encode[mark.unicode()]);
                return true;
            };
            if (tryPair(parts.chopped(1), parts.back()))
                return 2;
            if (parts.size() == 3 && tryPair(QString(parts[0]) + parts[2], parts[1]))
                return 2;
        }
    }
    out[0] = '?';
    return 1;
}

QByteArray CAnsiCodePage::Encode(QStringView text) const
{
    QByteArray bytes(text.size() * MaxBytesPerUnit(), Qt::Uninitialized);
    bytes.truncate(Encode(text, bytes.data()));
    return bytes;
}

qsizetype CAnsiCodePage::EncodedLength(QStringView text) const
{
    if (m_number == 1258)
        return Encode(text).size();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (m_encode[u] >= 0x100 && m_encode[u] != NO_CODE)
            ++length;
        ++length;
    }
    return length;
}

bool CAnsiCodePage::KeepsUnit(char16_t unit) const
{
    if (IsByteEscape(unit))
        return true;
    const quint16 code = m_encode[unit];
    if (code == NO_CODE)
        return false;
    return code < 0x100 ? m_single[code] == unit : m_double && m_double[code] == unit;
}

bool CAnsiCodePage::Holds(QStringView character) const
{
    if (character.size() != 1)
        return false;
    const char16_t u = character[0].unicode();
    if (u == u'?' || m_encode[u] != NO_CODE)
        return true;
    char bytes[2];
    return m_number == 1258 && EncodeDecomposed(u, bytes) == 2;
}
