/*
 * Turns the counts and the result word of a download into the texts and the template number of its
 * completion dialog. MakeSharedLibDoneText picks the template first, then the title, then one line
 * for each kind of item and one for the files found only locally. The sentences come from the
 * string table, and UpdateLine and Fill put numbers and matching singular or plural words into
 * them.
 */
#include "library/SharedLibraryDoneText.h"

#include <QStringList>

#include "core/services/StringTable.h"
#include "library/LibraryCopy.h"
#include "library/SharedLibrary.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_NO_CHECKLISTS = 930;
constexpr unsigned IDS_NO_RISK_SYSTEMS = 931;
constexpr unsigned IDS_LOCAL_ONLY = 932;
constexpr unsigned IDS_CHECKLISTS_UPDATED = 933;
constexpr unsigned IDS_RISK_SYSTEMS_UPDATED = 934;
constexpr unsigned IDS_CANCELLED = 937;
constexpr unsigned IDS_WITH_ERRORS = 938;
constexpr unsigned IDS_UPDATE_FAILED = 939;

// Fills the printf-style fields ("%d", "%s") of a stored message in order.
QString Fill(unsigned id, const QStringList &args)
{
    QString text = LoadResString(id);
    qsizetype from = 0;
    for (const QString &arg : args) {
        const qsizetype d = text.indexOf(u"%d"_s, from);
        const qsizetype s = text.indexOf(u"%s"_s, from);
        // Takes whichever field comes first; -1 means that kind is absent. The field's type is not
        // checked, so the order of args alone decides what goes where.
        const qsizetype at = d < 0 ? s : (s < 0 ? d : std::min(d, s));
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        // Continuing behind the inserted text keeps a "%s" inside an argument from being filled by
        // the next one.
        from = at + arg.size();
    }
    return text;
}

QString WasWere(int n)
{
    return n == 1 ? u"was"_s : u"were"_s;
}

QString UpdateLine(unsigned id, int found, int skipped, const QString &one, const QString &many)
{
    // The stored message needs its six fields in this order. With found 5 and skipped 2 they are
    // 5, the plural words, 3, "were", 2, "were"; a count of 0 also takes "were".
    return Fill(id,
        {QString::number(found),
            found == 1 ? one : many,
            QString::number(found - skipped),
            WasWere(found - skipped),
            QString::number(skipped),
            WasWere(skipped)});
}

} // namespace

SSharedLibDoneText MakeSharedLibDoneText(const SSharedLibDoneCounts &counts)
{
    SSharedLibDoneText text;
    const bool updates = counts.checklists > 0 || counts.riskSystems > 0;
    const int localOnly = counts.localChecklists + counts.localRiskSystems;
    // Updates together with local-only files give 728 + 2 + 1 = 731; local-only files alone give
    // 729.
    text.templateId = 728 + (updates ? 2 : 0) + (localOnly > 0 ? 1 : 0);
    text.title = u"Operation Completed Successfully"_s;
    if (counts.result & LibraryCopyResult::CANCELLED)
        text.title = LoadResString(IDS_CANCELLED);
    // Tested after the cancel bit, so this title wins when both bits are set. No count lines are
    // filled, but the template number chosen above stays.
    if (counts.result & LibraryCopyResult::NO_TARGET_FOLDER) {
        text.title = LoadResString(IDS_WITH_ERRORS);
        text.checklistLine = LoadResString(IDS_UPDATE_FAILED);
        return text;
    }
    if (updates) {
        // When only one kind had updates, the other still gets its own "none" message, so neither
        // line stays empty.
        text.checklistLine = counts.checklists > 0 ? UpdateLine(IDS_CHECKLISTS_UPDATED,
                                 counts.checklists,
                                 counts.skippedChecklists,
                                 u"dynamic checklist was"_s,
                                 u"dynamic checklists were"_s)
                                                   : LoadResString(IDS_NO_CHECKLISTS);
        text.riskSystemLine = counts.riskSystems > 0 ? UpdateLine(IDS_RISK_SYSTEMS_UPDATED,
                                  counts.riskSystems,
                                  counts.skippedRiskSystems,
                                  u"risk scoring system was"_s,
                                  u"risk scoring systems were"_s)
                                                     : LoadResString(IDS_NO_RISK_SYSTEMS);
    }
    if (localOnly > 0) {
        text.localOnlyLine = Fill(IDS_LOCAL_ONLY,
            {QString::number(localOnly),
                localOnly == 1 ? u"file was"_s : u"files were"_s,
                localOnly == 1 ? u"does"_s : u"do"_s});
    }
    return text;
}
