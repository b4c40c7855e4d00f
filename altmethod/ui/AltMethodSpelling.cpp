/*
 * Passes the explanations one by one through the spelling checker and stores each corrected text
 * in the record and, if its pane is showing, in the edit. On a problem the callback brings up the
 * text's topic and selects the edit's contents. Whether the run finishes, is stopped or loses its
 * analysis, the sheet gets the result at the end.
 */
#include "altmethod/ui/AltMethodSpelling.h"

#include <QPlainTextEdit>

#include "altmethod/AMSpellTexts.h"
#include "altmethod/ui/AMBoundPane.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "core/records/AnalysisInfo.h"
#include "spelling/SpellingManager.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/SheetSpellCycle.h"

namespace {

// The bound pane on the screen when it shows node; null otherwise.
CAMBoundPane *PaneOf(CAltMethodPropertyPage &page, int node)
{
    return page.GetSelectedNode() == node ? qobject_cast<CAMBoundPane *>(page.GetCurrentPane()) : nullptr;
}

} // namespace

void CheckAltMethodSpelling(CAltMethodPropertyPage &page)
{
    SPageSpellEnd end;
    for (const SAMSpellText &entry : GetAMSpellTexts()) {
        // The record is fetched for each text: the check's dialogs let the user work meanwhile.
        CAnalysisInfo *analysis = page.GetAnalysis();
        if (!analysis)
            break;
        if (!IsAMSpellTextChecked(entry, analysis->GetAltMethod()))
            continue;
        // The checker works on a copy, so the record stays as it was until the run for this text
        // is over.
        QString text = entry.text(analysis->GetAltMethod());
        const SpellCheckRun run = CheckTextSpelling(&page, text, [&page, &entry, &end] {
            end.problems = true;
            page.SelectNode(entry.node);
            if (CAMBoundPane *pane = PaneOf(page, entry.node)) {
                if (QPlainTextEdit *edit = pane->FindEditOf(entry.text)) {
                    edit->setFocus();
                    edit->selectAll();
                }
            }
        });
        if (run == SpellCheckRun::Stopped) {
            end.cancelled = true;
            break;
        }
        // Fetched again because the analysis may have been closed or replaced during the check.
        // Text that already matches the record is not written.
        analysis = page.GetAnalysis();
        if (!analysis || text == entry.text(analysis->GetAltMethod()))
            continue;
        entry.text(analysis->GetAltMethod()) = text;
        if (CAMBoundPane *pane = PaneOf(page, entry.node)) {
            if (QPlainTextEdit *edit = pane->FindEditOf(entry.text))
                pane->SetBoundText(edit->property("id").toInt(), text);
        }
    }
    page.Sheet().OnPageSpellChecked(page, end);
}
