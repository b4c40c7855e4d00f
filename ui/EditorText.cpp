#include "ui/EditorText.h"

#include <QPlainTextEdit>
#include <QVariant>

#include "ui/core/EditedText.h"

namespace {

// The text the editor was given, and the editor's own form of it right after.
constexpr char GIVEN[] = "quillGivenText";
constexpr char SHOWN[] = "quillShownText";

} // namespace

void SetEditorText(QPlainTextEdit *edit, const QString &text)
{
    edit->setPlainText(text);
    edit->setProperty(GIVEN, text);
    edit->setProperty(SHOWN, edit->toPlainText());
}

QString EditorText(const QPlainTextEdit *edit)
{
    const QString now = edit->toPlainText();
    const QVariant given = edit->property(GIVEN);
    if (!given.isValid())
        return now;
    return EditedText(given.toString(), edit->property(SHOWN).toString(), now);
}
