#include "spelling/SpellingOptions.h"

#include "spelling/SpellingManager.h"

SSpellingOptions SSpellingOptions::Read(const CSpellingManager &manager)
{
    SSpellingOptions options;
    options.autoCorrect = manager.GetAutoCorrect();
    for (size_t k = 0; k < kBits.size(); ++k)
        options.bits[k] = manager.GetOption(kBits[k]);
    options.minSuggestDepth = manager.GetMinSuggestDepth();
    options.initialLanguage = manager.FindCurrentLanguage();
    options.language = options.initialLanguage;
    return options;
}

void SSpellingOptions::Apply(CSpellingManager &manager) const
{
    manager.SetAutoCorrect(autoCorrect);
    for (size_t k = 0; k < kBits.size(); ++k)
        manager.SetOption(kBits[k], bits[k] ? 1 : 0);
    manager.SetMinSuggestDepth(minSuggestDepth);
    if (language && language != initialLanguage)
        manager.ApplyLanguage(*language);
}

int SSpellingOptions::DepthChoice(int depth)
{
    if (depth == 30)
        return 0;
    if (depth == 50)
        return 1;
    return 2;
}

int SSpellingOptions::DepthOfChoice(int choice)
{
    static constexpr int kDepths[] = {30, 50, 75};
    return kDepths[choice < 0 || choice > 2 ? 2 : choice];
}
