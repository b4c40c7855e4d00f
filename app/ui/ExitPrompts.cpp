#include "app/ui/ExitPrompts.h"

#include <QMessageBox>

#include "app/AutoSaveDecision.h"
#include "app/ui/FrameStringIds.h"
#include "core/services/StringTable.h"
#include "library/ActiveChecklist.h"

bool ShutdownActiveChecklistAsking(QWidget *parent)
{
    return ShutdownChecklistOrDiscard([](QString *reason) { return ShutdownActiveChecklist(reason); },
        [parent](const QString &reason) {
            QMessageBox box(QMessageBox::Warning,
                LoadResString(IDS_APP_TITLE_TEXT),
                LoadResString(IDS_FRAME_CHECKLIST_NOT_SAVED_AT_EXIT).arg(reason),
                QMessageBox::Retry | QMessageBox::Discard,
                parent);
            box.setTextFormat(Qt::PlainText);
            box.setDefaultButton(QMessageBox::Retry);
            return box.exec() == QMessageBox::Retry;
        },
        [] { DiscardActiveChecklist(); });
}
