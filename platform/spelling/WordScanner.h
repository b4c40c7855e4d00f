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

// The next word that starts at or after pos: letters and digits, with an apostrophe inside a word kept
// ("don't"). With skipAddresses, web and mail addresses and domain names are passed over whole.
std::optional<SWordSpan> FindNextWord(const QString &text, int pos, bool skipAddresses);

// Whether the option bits (ignore capitalised 0x1, mixed case 0x2, with digits 0x4, all capitals 0x8)
// leave the word unchecked. A word of digits alone is never checked.
bool IsIgnoredWord(const QString &word, unsigned options);

// Whether only blanks stand between from and to.
bool OnlyBlanksBetween(const QString &text, int from, int to);
