#include "platform/grid/GridDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <limits>

#include "base/Codec.h"
#include "platform/grid/CellEditorStyle.h"
#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTableModel.h"
#include "ui/TypingNotice.h"
#include "ui/core/TypingLimit.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Marks an editor the user ended with Escape.
constexpr char kRevertedProperty[] = "gridReverted";

// Typing may not make a text longer than the limit (none when it is 0), while a longer text already
// stored stays whole (and may be shortened): the check compares with the text before the keystroke.
// A paste (or a drop) longer than the room left keeps as much of its start as fits. Of what is typed
// or pasted, the characters stored files cannot hold are left out; a text already stored keeps its
// own. A typed such character is refused before the edit sees it, so the text, its selection and the
// cursor stay as they were. Whatever is left out is told beside the edit, which keeps the focus: the
// edit stays open and the next key goes on where the cursor is.
class CTypedTextValidator final : public QValidator
{
public:
    CTypedTextValidator(int limit, QLineEdit *edit)
        : QValidator(edit)
        , m_limit(limit)
        , m_edit(edit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
        // The edit tells its new cursor and selection after it validated its new text: until then they
        // say where the change goes in.
        const auto noteInsertion = [this, edit] {
            m_insertion = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        };
        connect(edit, &QLineEdit::cursorPositionChanged, this, noteInsertion);
        connect(edit, &QLineEdit::selectionChanged, this, noteInsertion);
        noteInsertion();
        edit->installEventFilter(this);
    }
    void SetLastText(const QString &text) { m_last = text; }
    State validate(QString &input, int &pos) const override
    {
        if (!CharactersOutsideCodePage(input).isEmpty())
            LeaveOutInserted(input, pos);
        if (m_limit <= 0)
            return Acceptable;
        // A cell's text is as long as the bytes it takes in the code page, as the stored formats count.
        const qsizetype allowed = std::max<qsizetype>(m_limit, AnsiByteLength(m_last));
        if (AnsiByteLength(input) <= allowed)
            return Acceptable;
        // One character more is a keystroke in a full cell, refused as a full edit refuses it.
        if (input.size() == m_last.size() + 1)
            return Invalid;
        // The inserted text ends at the cursor: its end goes, never the text around it, and never half
        // a character.
        const QStringView after = QStringView(input).sliced(pos);
        const qsizetype keep = AnsiUnitsWithin(input, allowed - AnsiByteLength(after));
        const qsizetype cut = pos - std::min<qsizetype>(keep, pos);
        input.remove(pos - cut, cut);
        pos -= int(cut);
        // The user counts the characters that were kept, not the bytes the limit counts.
        const int start = std::clamp(m_insertion, 0, pos);
        TellTypingRefusal(m_edit, {QString(), int(CharacterCount(QStringView(input).sliced(start, pos - start)))});
        return Acceptable;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || m_edit->isReadOnly())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // With Ctrl a key is a shortcut (Ctrl+V pastes), whatever text it carries.
        if (key->modifiers() & Qt::ControlModifier)
            return false;
        const QString refused = CharactersOutsideCodePage(key->text());
        if (refused.isEmpty())
            return false;
        TellTypingRefusal(m_edit, {refused, std::nullopt});
        return true;
    }

private:
    // The inserted part is what lies between the text both share with the last text at the start and
    // at the end; a surrogate pair is never split between them.
    void LeaveOutInserted(QString &input, int &pos) const
    {
        qsizetype prefix = 0;
        while (prefix < m_last.size() && prefix < input.size() && m_last.at(prefix) == input.at(prefix))
            ++prefix;
        if (prefix > 0 && input.at(prefix - 1).isHighSurrogate())
            --prefix;
        qsizetype suffix = 0;
        while (suffix < m_last.size() - prefix && suffix < input.size() - prefix
            && m_last.at(m_last.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
            ++suffix;
        if (suffix > 0 && input.at(input.size() - suffix).isLowSurrogate())
            --suffix;
        const QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
        const QString refused = CharactersOutsideCodePage(inserted);
        if (refused.isEmpty())
            return;
        const QString kept = KeepCodePageCharacters(inserted);
        input = input.left(prefix) + kept + input.right(suffix);
        pos = int(prefix + kept.size());
        TellTypingRefusal(m_edit, {refused, std::nullopt});
    }

    int m_limit;
    QLineEdit *m_edit;
    QString m_last;
    int m_insertion = 0; // where the change being validated went in
};

// A drop-down list that tells a choice made in its open list (Return or a click) from one made with
// the arrow keys while it is closed: the first ends the edit, the second only changes the value.
class CGridComboBox final : public QComboBox
{
public:
    using QComboBox::QComboBox;
    bool IsChoosingFromList() const { return m_listOpen; }
    // The next typed character chooses the first entry that starts with it, not the next one after
    // the current entry, as further characters do.
    void SearchNextFromStart(bool fromStart) { m_searchFromStart = fromStart; }
    void showPopup() override
    {
        m_listOpen = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // A choice is reported right after the list closes, so the list counts as open until then.
        QMetaObject::invokeMethod(
            this, [this] { m_listOpen = false; }, Qt::QueuedConnection);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_searchFromStart && !event->text().isEmpty()) {
            m_searchFromStart = false;
            for (int i = 0; i < count(); ++i) {
                if (itemText(i).startsWith(event->text(), Qt::CaseInsensitive)) {
                    if (i != currentIndex()) {
                        setCurrentIndex(i);
                        Q_EMIT activated(i);
                    }
                    break;
                }
            }
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    }

private:
    bool m_listOpen = false;
    bool m_searchFromStart = false;
};

struct SCellOf
{
    int row;
    int col;
};

SCellOf CellOfEditor(const QWidget *editor)
{
    return {editor->property("gridRow").toInt(), editor->property("gridCol").toInt()};
}

// The editor the view knows for a cell, from itself or a widget inside it (the edit of a box).
QWidget *CellEditorOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property("gridRow").isValid())
            return w;
    }
    return nullptr;
}

QLineEdit *LineEditOf(QWidget *editor)
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit;
    return editor->findChild<QLineEdit *>();
}

// The margin a line edit keeps either side of its text inside its contents, and its cursor.
constexpr int kLineEditTextMargin = 2;
constexpr int kCursorWidth = 1;

// The width an editor needs to show its text whole: the text, the frame and margins its style puts
// around it, and its button or drop-down arrow.
int WidthForText(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        option.editable = combo->isEditable();
        const int text = combo->fontMetrics().horizontalAdvance(combo->currentText());
        const QSize contents(text, combo->fontMetrics().height());
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width();
    }
    QLineEdit *edit = LineEditOf(editor);
    if (!edit)
        return 0;
    const QMargins textMargins = edit->textMargins();
    const QMargins contentsMargins = edit->contentsMargins();
    const int text = edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * kLineEditTextMargin + kCursorWidth
        + textMargins.left() + textMargins.right() + contentsMargins.left() + contentsMargins.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    int width = edit->style()
                    ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, edit->fontMetrics().height()), edit)
                    .width();
    // The rest of an edit with a button.
    for (const auto *button : editor->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        width += button->sizeHint().width();
    return width;
}

// Lays an editor over its cell, widened when the cell is too narrow for its text: to the right, and
// to the left as far as the view's right edge asks. A text wider than the view scrolls in an editor
// as wide as the view.
void PlaceEditor(QWidget *editor)
{
    const QVariant cellRect = editor->property("gridCellRect");
    if (!cellRect.isValid())
        return;
    const QRect cell = cellRect.toRect();
    QRect placed = cell;
    const QWidget *view = editor->parentWidget();
    const int room = view ? view->width() : std::numeric_limits<int>::max();
    if (const int wanted = std::min(WidthForText(editor), room); wanted > cell.width()) {
        placed.setWidth(wanted);
        if (placed.right() >= room)
            placed.moveLeft(std::max(room - wanted, std::min(cell.left(), 0)));
    }
    editor->setGeometry(placed);
}

} // namespace

CGridDelegate::CGridDelegate(CGridTableModel &model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QLineEdit *CGridDelegate::CreateLineEdit(QWidget *parent, int row, int col, int maxLength, bool date) const
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    CGridCore *grid = &m_model.Grid();
    edit->setValidator(new CTypedTextValidator(maxLength, edit));
    // textEdited comes from the user only, so loading a value into the editor reports nothing. A
    // date is reported only when the edit ends: the texts on the way to one are no dates, or others.
    if (!date)
        connect(edit, &QLineEdit::textEdited, edit, [grid, row, col](const QString &text) {
            grid->ReportControlChange(row, col, text);
        });
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, edit, [this, edit](const QPoint &pos) {
        ShowEditMenu(edit, edit->mapToGlobal(pos));
    });
    return edit;
}

void CGridDelegate::RefuseLater(int row, int col, GridInputRefusal reason) const
{
    // Told once the editor is gone: the owner's message would take the focus from it.
    CGridCore *grid = &m_model.Grid();
    QMetaObject::invokeMethod(
        const_cast<CGridDelegate *>(this),
        [grid, row, col, reason] { grid->RefuseInput(row, col, reason); },
        Qt::QueuedConnection);
}

void CGridDelegate::TypeInto(const QKeyEvent &key) const
{
    if (!m_activeEditor)
        return;
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text());
    // The key goes through the editor's own filters, as if typed into it: an owner may refuse some.
    if (auto *combo = dynamic_cast<CGridComboBox *>(m_activeEditor.data())) {
        combo->SearchNextFromStart(true);
        QCoreApplication::sendEvent(combo, &typed);
        combo->SearchNextFromStart(false);
    } else if (QLineEdit *edit = LineEditOf(m_activeEditor)) {
        edit->selectAll();
        QCoreApplication::sendEvent(edit, &typed);
    }
}

void CGridDelegate::ShowEditMenu(QLineEdit *edit, const QPoint &globalPos) const
{
    if (m_editMenuHook) {
        m_editMenuHook(edit, globalPos);
        return;
    }
    QMenu menu(edit);
    menu.addAction(u"&Undo\tCtrl+Z"_s, edit, &QLineEdit::undo)->setEnabled(edit->isUndoAvailable());
    menu.addSeparator();
    menu.addAction(u"Cu&t\tCtrl+X"_s, edit, &QLineEdit::cut)->setEnabled(edit->hasSelectedText());
    menu.addAction(u"&Copy\tCtrl+C"_s, edit, &QLineEdit::copy)->setEnabled(edit->hasSelectedText());
    menu.addAction(u"&Paste\tCtrl+V"_s, edit, &QLineEdit::paste);
    menu.exec(globalPos);
}

QWidget *CGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    CGridCore &grid = m_model.Grid();
    const int row = m_model.GridRow(index.row());
    const int col = index.column() + 1;
    if (!grid.IsCellEditable(row, col))
        return nullptr;
    const SGridStyle style = grid.GetComposedStyle(row, col);
    QWidget *editor = nullptr;
    switch (grid.GetControlKind(style.GetControl())) {
    case GridControlKind::Static:
    case GridControlKind::CheckBox:
        return nullptr;
    case GridControlKind::Edit:
        editor = CreateLineEdit(parent, row, col, style.maxLength.value_or(0), false);
        break;
    case GridControlKind::Date:
        editor = CreateLineEdit(parent, row, col, 0, true);
        break;
    case GridControlKind::EditButton: {
        auto *box = new QWidget(parent);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        QLineEdit *edit = CreateLineEdit(box, row, col, style.maxLength.value_or(0), false);
        auto *button = new QToolButton(box);
        button->setText(u"..."_s);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        box->setFocusProxy(edit);
        edit->installEventFilter(const_cast<CGridDelegate *>(this));
        CGridCore *gridPtr = &grid;
        connect(
            button, &QToolButton::clicked, box, [gridPtr, row, col] { gridPtr->Listener().OnCellButton(row, col); });
        editor = box;
        break;
    }
    case GridControlKind::DropDownList: {
        auto *combo = new CGridComboBox(parent);
        combo->setStyle(&GetCellEditorStyle());
        combo->addItems(style.GetChoices());
        CGridCore *gridPtr = &grid;
        // Connected after the value is loaded (setEditorData), so loading reports nothing.
        connect(combo, &QComboBox::activated, combo, [gridPtr, row, col, combo] {
            gridPtr->ReportControlChange(row, col, combo->currentIndex());
        });
        editor = combo;
        break;
    }
    }
    editor->setProperty("gridRow", row);
    editor->setProperty("gridCol", col);
    // The editor grows with what the user types or chooses.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        connect(combo, &QComboBox::currentIndexChanged, editor, [editor] { PlaceEditor(editor); });
    else if (QLineEdit *edit = LineEditOf(editor))
        connect(edit, &QLineEdit::textChanged, editor, [editor] { PlaceEditor(editor); });
    editor->installEventFilter(const_cast<CGridDelegate *>(this));
    if (m_editorHook)
        m_editorHook(editor, row, col);
    // A choice from the open list is stored at once: the cell already shows it, and a later Escape
    // must not take it back. Connected after the hook, so that what the owner makes of the choice
    // (an action entry that keeps the cell's value) is what is stored.
    if (auto *combo = dynamic_cast<CGridComboBox *>(editor)) {
        auto *self = const_cast<CGridDelegate *>(this);
        connect(combo, &QComboBox::activated, combo, [self, combo] {
            if (!combo->IsChoosingFromList())
                return;
            Q_EMIT self->commitData(combo);
            Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
    }
    grid.BeginUserEdit(row, col);
    m_activeEditor = editor;
    return editor;
}

void CGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CGridCore &grid = m_model.Grid();
    const SCellOf cell = CellOfEditor(editor);
    const QString value = grid.GetValue(cell.row, cell.col);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        bool ok = false;
        const int choice = value.toInt(&ok);
        combo->setCurrentIndex(ok && choice < combo->count() ? choice : -1);
        PlaceEditor(editor);
        return;
    }
    if (QLineEdit *edit = LineEditOf(editor)) {
        const bool date =
            grid.GetControlKind(grid.GetComposedStyle(cell.row, cell.col).GetControl()) == GridControlKind::Date;
        if (auto *validator = dynamic_cast<CTypedTextValidator *>(const_cast<QValidator *>(edit->validator())))
            validator->SetLastText(value);
        edit->setText(date ? DateTextOfValue(value) : value);
        PlaceEditor(editor);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    CGridCore &grid = m_model.Grid();
    const SCellOf cell = CellOfEditor(editor);
    if (!grid.IsInUserEdit())
        return;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int choice = combo->currentIndex();
        grid.EndUserEdit(true, choice < 0 ? QString() : QString::number(choice));
        return;
    }
    QLineEdit *edit = LineEditOf(editor);
    if (!edit) {
        grid.EndUserEdit(false);
        return;
    }
    if (grid.GetControlKind(grid.GetComposedStyle(cell.row, cell.col).GetControl()) == GridControlKind::Date) {
        // Only a complete date is written, and only when it names another day than the cell's.
        const std::optional<int> day = ParseDayNumber(edit->text());
        if (!day) {
            grid.EndUserEdit(false);
            RefuseLater(cell.row, cell.col, GridInputRefusal::NotADate);
            return;
        }
        bool ok = false;
        const int stored = int(grid.GetValue(cell.row, cell.col).toDouble(&ok));
        if ((ok ? stored : 0) == *day) {
            grid.EndUserEdit(false);
            return;
        }
        grid.ReportControlChange(cell.row, cell.col, *day);
        grid.EndUserEdit(true, *day == 0 ? QString() : QString::number(*day));
        return;
    }
    grid.EndUserEdit(true, edit->text());
}

void CGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Escape takes the edit back, with what its control reported. An editor the view lets go of
    // while the user is still at it (the grid's rows or columns changed under it) keeps what its
    // control holds, as the owner has heard of it already.
    if (m_model.Grid().IsInUserEdit()) {
        if (editor->property(kRevertedProperty).toBool())
            m_model.Grid().EndUserEdit(false);
        else
            setModelData(editor, nullptr, index);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    editor->setProperty("gridCellRect", option.rect);
    PlaceEditor(editor);
}

bool CGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    // Where Tab leaves the grid rather than moving through its cells, it leaves from an open cell too:
    // the cell is stored and the view passes the key on as from a cell that is not open. The base
    // would store the cell and open the next one. The edit inside an edit with a button takes Tab as
    // a move of the focus before its box could see it, so the key is looked at there too.
    if (auto *view = qobject_cast<QAbstractItemView *>(parent());
        view && !view->tabKeyNavigation() && editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QWidget *cellEditor = CellEditorOf(editor);
        if (cellEditor && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & Qt::ControlModifier)) {
            QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->text());
            Q_EMIT commitData(cellEditor);
            Q_EMIT closeEditor(cellEditor, QAbstractItemDelegate::NoHint);
            QCoreApplication::sendEvent(view, &passed);
            return true;
        }
    }
    // The edit inside a box: what it leaves of its other keys reaches the box.
    if (editor && CellEditorOf(editor) != editor)
        return false;
    if (editor && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        editor->setProperty(kRevertedProperty, true);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        event->accept();
        return true;
    }
    // Enter ends the edit here too, so that it never presses a dialog's default button.
    if (editor && event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    // Ctrl+Tab belongs to the window around the grid while a cell is edited too: it goes past the
    // base's Tab, which would edit the next cell, and on from the editor, which ignores it.
    if (editor && event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backtab)
        && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier))
        return false;
    // The editor's own shortcut handling must not let Escape reach a dialog's default handling.
    if (editor && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
