#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>

// One Windows ANSI code page: how its bytes become text and back. The code pages are those a Windows
// system of some language uses for its stored text: the single-byte 874 and 1250 to 1258, and the
// double-byte 932, 936, 949 and 950, where a lead byte and the byte after it make one character.
//
// Rules that hold for every code page:
// - Decoding never reads past the bytes given, never fails and loses no byte: decoded text encodes to
//   exactly the bytes it was decoded from, whatever they are. A byte 0x80-0x9F a single-byte code page
//   leaves undefined decodes to the control character of the same number (as Windows does). Every
//   other byte that names no character, or a character whose code is another one (a lead byte at the
//   end or before a byte that cannot follow it, a pair that names nothing, the second code of a
//   character some double-byte code pages hold twice), decodes to a byte escape per byte: a lone low
//   surrogate, which no keyboard, input method, UTF-8 text or code page gives, and which encodes back
//   to its byte. WithoutByteEscapes (base/Codec.h) shows them where text leaves stored files.
// - Encoding writes one "?" for each character the code page cannot hold (a character outside the
//   Basic Multilingual Plane, a surrogate pair, is one character). A few characters a double-byte code
//   page reads as another form are written with the code their national standard gives them, as a
//   Windows system of that language writes them: under 932 "〜" is 0x8160, which reads back as "～".
// - A byte escape of a lead byte is written as its byte where that byte reads back alone: at the end,
//   before a byte that cannot follow a lead byte, or before another byte escape the two of which name
//   no character. Before anything else the reader would join the two into one character and take the
//   text after it apart: there the kept byte gives way and is written as "?", the mark of a character
//   the code page cannot hold and what text renderings show for the kept byte, one byte as the kept
//   byte was; what follows keeps its bytes.
// - 1258 (Vietnamese) holds most of its letters as a base letter and a combining tone mark: a letter
//   it has no code for is written as such a pair when both exist, and decoded text is composed again
//   when the composed letters encode to the same bytes.
class CAnsiCodePage
{
public:
    // The code page of that number, built on first use and kept for the process; null when the
    // number is not one of the code pages above or the system's converter cannot build it.
    static const CAnsiCodePage *Find(int number);
    // Windows-1252, which needs no converter.
    static const CAnsiCodePage &Western();

    int Number() const { return m_number; }
    bool IsDoubleByte() const { return m_doubleByte; }
    bool IsLeadByte(unsigned char byte) const { return m_lead[byte]; }
    // The most bytes one UTF-16 unit of text can take.
    int MaxBytesPerUnit() const { return m_doubleByte || m_number == 1258 ? 2 : 1; }
    // The name an XML declaration gives the encoding ("windows-1250", "windows-31j"): one XML readers
    // know for exactly these bytes.
    QByteArray XmlName() const;
    // The code page an encoding name (as an XML declaration or a converter names it) stands for;
    // 0 when it names none of those above.
    static int NumberOfName(QByteArrayView name);

    QString Decode(const char *bytes, qsizetype length) const;
    // What a byte escape becomes: its byte in a stored file, "?" where the text is shown (a text
    // rendering), as the replacement character it stands for there.
    enum class EEscapes
    {
        Bytes,
        Shown
    };
    // Into out, which holds MaxBytesPerUnit() bytes per unit of text; returns the bytes written.
    qsizetype Encode(QStringView text, char *out, EEscapes escapes = EEscapes::Bytes) const;
    QByteArray Encode(QStringView text) const;
    // The bytes text takes.
    qsizetype EncodedLength(QStringView text) const;
    // Whether the code page can store the character (one unit, or a surrogate pair): as itself, as
    // the national form of a double-byte code page, or as the byte a byte escape stands for.
    bool Holds(QStringView character) const;
    // Whether the unit reads back as itself once stored: a byte escape does, a national form does not.
    bool KeepsUnit(char16_t unit) const;
    // The code of one unit: a byte, a lead byte and trail byte (lead in the high byte), or NO_CODE.
    quint16 CodeOf(char16_t unit) const { return m_encode[unit]; }

    static constexpr quint16 NO_CODE = 0xFFFF;

    // The unit that stands for one byte the decoder could not turn into a character of its own.
    static constexpr char16_t ByteEscape(unsigned char byte) { return char16_t(BYTE_ESCAPES + byte); }
    static constexpr bool IsByteEscape(char16_t unit) { return unit >= BYTE_ESCAPES && unit < BYTE_ESCAPES + 0x100; }

private:
    static constexpr char16_t BYTE_ESCAPES = 0xDC00;

    explicit CAnsiCodePage(int number);
    bool Build();
    void BuildWestern();
    void Invert();
    void PreferTheConvertersCodes(const QByteArray &converterName);
    void EscapeCodesThatWriteOtherBytes();
    void AddNationalForms();
    qsizetype EncodeDecomposed(char16_t unit, char *out) const;
    enum class ELoneLead
    {
        Stands,
        PairsWithTheNextEscape,
        GivesWay
    };
    // How the lead byte of a byte escape fares before the rest of the text.
    ELoneLead LoneLeadByteBefore(unsigned char lead, QStringView rest) const;
    QString DecodeDoubleByte(const char *bytes, qsizetype length) const;

    int m_number = 0;
    bool m_doubleByte = false;
    std::array<char16_t, 256> m_single{};
    std::array<bool, 256> m_lead{};
    // Characters of lead and trail byte (lead * 256 + trail); 0 where the pair names none.
    std::unique_ptr<char16_t[]> m_double;
    // The code of every UTF-16 unit.
    std::unique_ptr<quint16[]> m_encode;
};

// The code page of the locale the environment names now (LC_ALL, then LC_CTYPE, then LANG, the first
// set and not empty), read each time; SystemAnsiCodePage (base/Codec.h) keeps the first answer.
int AnsiCodePageOfEnvironment();
