/*
 * Creates the labels and edits of the panes in one uniform way, so that ids, the read-only look
 * and typing limits are applied alike everywhere.
 */
#include "assessment/panes/PaneWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/ReadOnlyLook.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

QLabel *MakePaneLabel(QWidget *parent, const QString &text, int id)
{
    auto *label = new QLabel(text, parent);
    // An id of 0, the default, leaves the label unnumbered.
    if (id != 0)
        SetControlId(label, id);
    return label;
}

QLineEdit *MakePaneLineEdit(QWidget *parent, int id, bool readOnly, int limit)
{
    auto *edit = new QLineEdit(parent);
    SetControlId(edit, id);
    if (readOnly)
        SetReadOnlyLook(edit);
    if (limit > 0)
        LimitTyping(edit, limit);
    return edit;
}

QPlainTextEdit *MakePaneTextEdit(QWidget *parent, int id, bool readOnly, int lines, int limit)
{
    auto *edit = new QPlainTextEdit(parent);
    SetControlId(edit, id);
    edit->setTabChangesFocus(true);
    if (readOnly)
        SetReadOnlyLook(edit);
    if (limit > 0)
        LimitTyping(edit, limit);
    const QMargins margins = edit->contentsMargins();
    // Adds up the text lines, the document margin above and below, the widget's margins and the
    // frame. Two lines of 16 with a document margin of 4, no widget margins and a frame of 1 give
    // 32 + 8 + 0 + 2 = 42.
    const int height = lines * edit->fontMetrics().lineSpacing() + 2 * int(edit->document()->documentMargin())
        + margins.top() + margins.bottom() + 2 * edit->frameWidth();
    edit->setMinimumHeight(height);
    edit->setMaximumHeight(height);
    return edit;
}
