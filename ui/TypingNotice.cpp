#include "ui/TypingNotice.h"

#include <QPointer>

#include "base/Codec.h"
#include "core/services/StringTable.h"
#include "ui/BalloonTip.h"
#include "ui/core/TypingLimit.h"

namespace {

constexpr unsigned IDS_PASTE_CUT_TO_FIELD = 61717;
constexpr unsigned IDS_OUTSIDE_CODE_PAGE_NAMED = 61718;
constexpr unsigned IDS_OUTSIDE_CODE_PAGE_AND_CUT = 61719;
constexpr unsigned IDS_OUTSIDE_CODE_PAGE_HIDDEN = 61720;
constexpr unsigned IDS_CHARACTERS_LEFT_OUT = 64900;
constexpr unsigned IDS_PASTE_CUT = 64901;

// What the balloon that is up has told so far.
struct SBurst
{
    QPointer<CBalloonTip> balloon;
    STypingRefusal told;
};

SBurst &CurrentBurst()
{
    static SBurst burst;
    return burst;
}

QString TitleOf(const STypingRefusal &refusal)
{
    return LoadResString(refusal.refused.isEmpty() ? IDS_PASTE_CUT : IDS_CHARACTERS_LEFT_OUT);
}

QString TextOf(const STypingRefusal &refusal)
{
    if (refusal.refused.isEmpty())
        return FormatResString(IDS_PASTE_CUT_TO_FIELD, {QString::number(refusal.cutTo.value_or(0))});
    if (refusal.hidden)
        return LoadResString(IDS_OUTSIDE_CODE_PAGE_HIDDEN);
    if (refusal.cutTo) {
        return FormatResString(
            IDS_OUTSIDE_CODE_PAGE_AND_CUT, {ListCharacters(refusal.refused), QString::number(*refusal.cutTo)});
    }
    return FormatResString(IDS_OUTSIDE_CODE_PAGE_NAMED, {ListCharacters(refusal.refused)});
}

} // namespace

void TellTypingRefusal(QWidget *field, const STypingRefusal &refusal)
{
    if (!field || (refusal.refused.isEmpty() && !refusal.cutTo))
        return;
    SBurst &burst = CurrentBurst();
    CBalloonTip *balloon = CBalloonTip::Current();
    if (balloon && balloon == burst.balloon && balloon->GetField() == field) {
        STypingRefusal &told = burst.told;
        told.refused = CharactersOutsideCodePage(told.refused + refusal.refused);
        if (refusal.cutTo)
            told.cutTo = refusal.cutTo;
        told.hidden = told.hidden || refusal.hidden;
        balloon->SetTitle(TitleOf(told));
        balloon->SetText(TextOf(told));
        return;
    }
    burst.told = refusal;
    burst.balloon = CBalloonTip::Show(field, TitleOf(refusal), TextOf(refusal));
}
