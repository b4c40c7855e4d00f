/*
 * Builds the help viewer list and converts between a stored value and a position in that list.
 * Both conversions work on the vector the caller passes, so a position has meaning only for the
 * list it came from.
 */
#include "app/options/HelpViewerChoices.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int DEFAULT_BROWSER = 1;
constexpr int INTERNET_EXPLORER = 2;
constexpr int NETSCAPE = 3;

} // namespace

std::vector<SHelpViewerChoice> HelpViewerChoices(bool ieFound, bool netscapeFound)
{
    std::vector<SHelpViewerChoice> choices{{u"Use default browser"_s, DEFAULT_BROWSER}};
    if (ieFound)
        choices.push_back({u"Use Internet Explorer"_s, INTERNET_EXPLORER});
    if (netscapeFound)
        choices.push_back({u"Use Netscape Navigator/Communicator"_s, NETSCAPE});
    return choices;
}

int HelpViewerIndex(const std::vector<SHelpViewerChoice> &choices, int value)
{
    if (value != DEFAULT_BROWSER && value != INTERNET_EXPLORER && value != NETSCAPE)
        return -1;
    for (size_t k = 0; k < choices.size(); ++k) {
        if (choices[k].value == value)
            return int(k);
    }
    // A known browser that is not listed lands here: with only the default present, value 3 passes
    // the check above, matches nothing and gives 0.
    return 0;
}

int HelpViewerValue(const std::vector<SHelpViewerChoice> &choices, int index)
{
    return index >= 0 && index < int(choices.size()) ? choices[size_t(index)].value : -1;
}
