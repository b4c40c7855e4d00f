#pragma once

#include <QString>

#include <optional>

// How the engine cuts a text into words and which words its options leave unchecked.

struct SWordSpan
{
    int start = 0;
    int length = 0;
    int End() const { return start + length; }
};

// Finds the words of one text in order: letters and digits, with an apostrophe inside a word kept
// ("don't"). With skipAddresses, web and mail addresses and domain names are passed over whole. A run
// of characters between blanks is judged an address once, however many words it holds, so that a text
// without blanks costs its length and not its length times its words; a run longer than any address
// (MAX_ADDRESS_LENGTH) is not one.
class CWordScanner
{
public:
    static constexpr int MAX_ADDRESS_LENGTH = 2048;

    // The scanner reads text in place: it must outlive the scanner and stay unchanged.
    CWordScanner(const QString &text, bool skipAddresses);

    // The next word that starts at or after pos.
    std::optional<SWordSpan> FindNext(int pos);

private:
    // Whether pos is inside an address; when it is, m_runEnd is where the address ends.
    bool InAddress(int pos);

    const QString &m_text;
    bool m_skipAddresses;
    // The stretch without blanks judged last, and its verdict.
    int m_runStart = 0;
    int m_runEnd = 0;
    bool m_runIsAddress = false;
};

// The next word of text that starts at or after pos.
std::optional<SWordSpan> FindNextWord(const QString &text, int pos, bool skipAddresses);

// Whether the option bits (ignore capitalised 0x1, mixed case 0x2, with digits 0x4, all capitals 0x8)
// leave the word unchecked. A word of digits alone is never checked.
bool IsIgnoredWord(const QString &word, unsigned options);

// Whether only blanks stand between from and to.
bool OnlyBlanksBetween(const QString &text, int from, int to);
