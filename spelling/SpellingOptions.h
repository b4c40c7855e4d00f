#pragma once

#include <array>

class CSpellingLanguage;
class CSpellingManager;

// The spelling options a user edits (the options dialog, the options sheet's page): read from the
// engine as one set of values, written back at OK.
struct SSpellingOptions
{
    // The option bits shown as check boxes, in their order on the page.
    static constexpr std::array<unsigned, 10> kBits = {
        0x1, 0x8, 0x4, 0x2, 0x40000, 0x100, 0x200, 0x4000, 0x8000, 0x2000};

    int autoCorrect = 0;
    std::array<int, 10> bits{};
    int minSuggestDepth = 50;
    const CSpellingLanguage *initialLanguage = nullptr; // installed entry of the engine's files
    const CSpellingLanguage *language = nullptr; // the one chosen

    static SSpellingOptions Read(const CSpellingManager &manager);
    // Writes auto-correct, the bits and the depth; a language other than the initial one becomes the
    // engine's main dictionary.
    void Apply(CSpellingManager &manager) const;

    // The suggestion depth's three choices: 0 fast (30), 1 moderate (50), 2 accurate (75 and any
    // other depth).
    static int DepthChoice(int depth);
    static int DepthOfChoice(int choice);
};
