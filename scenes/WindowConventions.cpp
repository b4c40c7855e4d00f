#include "scenes/WindowConventions.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Font metrics and the style's own rectangles disagree by rounding at most.
constexpr int SLACK = 1;

QRect RectInWindow(const QWidget &widget, const QWidget &window)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

QString Quoted(QString text)
{
    text.replace(u'\n', u"\\n"_s);
    text.replace(u'\t', u' ');
    constexpr qsizetype LONGEST = 80;
    if (text.size() > LONGEST)
        text = text.left(LONGEST) + u"..."_s;
    return u'"' + text + u'"';
}

QString ShownText(const QWidget &widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        return group->title();
    if (const auto *line = qobject_cast<const QLineEdit *>(&widget))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(&widget))
        return combo->currentText();
    return {};
}

QString SizeText(const QSize &size)
{
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

// The text a caption shows: "&&" is an ampersand, a single "&" marks the mnemonic and is not drawn.
QString WithoutMnemonic(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == u'&' && k + 1 < text.size())
            ++k;
        shown += text[k];
    }
    return shown;
}

// The widest line of text, and the height of all its lines.
QSize LinesSize(const QFontMetrics &metrics, const QString &text)
{
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs, text);
    return bounds.size();
}

QString CutText(const QWidget &widget, const QWidget &window, const QSize &needed, const QSize &room)
{
    return DescribeWidget(widget, window) + u": the text needs "_s + SizeText(needed) + u" in "_s + SizeText(room);
}

void CheckLabel(const QLabel &label, const QWidget &window, QStringList &cut)
{
    const QString text = label.text();
    if (text.isEmpty())
        return;
    QRect room = label.contentsRect();
    const int margin = label.margin();
    room.adjust(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2;
    if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);

    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize needed;
    if (rich) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(text);
        if (label.wordWrap()) {
            document.setTextWidth(room.width());
            needed = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
        } else {
            needed = document.size().toSize();
        }
    } else {
        const QString shown = label.buddy() ? WithoutMnemonic(text) : text;
        if (label.wordWrap())
            needed =
                label.fontMetrics()
                    .boundingRect(
                        QRect(0, 0, std::max(room.width(), 1), 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, shown)
                    .size();
        else
            needed = LinesSize(label.fontMetrics(), shown);
    }
    if (needed.width() > room.width() + SLACK || needed.height() > room.height() + SLACK)
        cut << CutText(label, window, needed, room.size());
}

void CheckButton(const QAbstractButton &button, const QWidget &window, QStringList &cut)
{
    const QString shown = WithoutMnemonic(button.text());
    if (shown.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect room;
    if (qobject_cast<const QCheckBox *>(&button))
        room = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    else if (qobject_cast<const QRadioButton *>(&button))
        room = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    else if (const auto *push = qobject_cast<const QPushButton *>(&button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        if (push->menu())
            room.setWidth(room.width() - button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button));
    } else if (const auto *tool = qobject_cast<const QToolButton *>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle))
            return;
        // A tool button lays its text out as its size hint says; narrower, the text is cut.
        if (tool->sizeHint().width() > tool->width() + SLACK)
            cut << CutText(button, window, tool->sizeHint(), tool->size());
        return;
    } else {
        return; // buttons that paint themselves lay out their own caption
    }
    if (!button.icon().isNull())
        room.setWidth(room.width() - button.iconSize().width() - 4);
    if (button.hasHeightForWidth()) {
        // A check box or radio button that wraps its caption to the width it is given.
        const QSize needed = button.fontMetrics()
                                 .boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20),
                                     Qt::TextWordWrap | Qt::TextShowMnemonic,
                                     button.text())
                                 .size();
        if (needed.width() > room.width() + SLACK || needed.height() > room.height() + SLACK)
            cut << CutText(button, window, needed, room.size());
        return;
    }
    const QSize needed = LinesSize(button.fontMetrics(), shown);
    if (needed.width() > room.width() + SLACK)
        cut << CutText(button, window, needed, room.size());
}

void CheckTabs(const QTabBar &bar, const QWidget &window, QStringList &cut)
{
    const bool horizontal = bar.shape() == QTabBar::RoundedNorth || bar.shape() == QTabBar::RoundedSouth
        || bar.shape() == QTabBar::TriangularNorth || bar.shape() == QTabBar::TriangularSouth;
    if (!horizontal)
        return;
    for (int k = 0; k < bar.count(); ++k) {
        if (!bar.isTabVisible(k))
            continue;
        QStyleOptionTab option;
        option.initFrom(&bar);
        option.rect = bar.tabRect(k);
        option.text = bar.tabText(k);
        option.icon = bar.tabIcon(k);
        option.iconSize = bar.iconSize();
        option.shape = bar.shape();
        option.documentMode = bar.documentMode();
        if (const QWidget *left = bar.tabButton(k, QTabBar::LeftSide))
            option.leftButtonSize = left->size();
        if (const QWidget *right = bar.tabButton(k, QTabBar::RightSide))
            option.rightButtonSize = right->size();
        const QRect room = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
        const QString shown = WithoutMnemonic(bar.tabText(k));
        const QSize needed = LinesSize(bar.fontMetrics(), shown);
        const QString tab = DescribeWidget(bar, window) + u", tab "_s + Quoted(bar.tabText(k));
        if (needed.width() > room.width() + SLACK)
            cut << tab + u": the text needs "_s + SizeText(needed) + u" in "_s + SizeText(room.size());
        else if (option.rect.right() >= bar.width() || option.rect.left() < 0)
            cut << tab + u": shown only after scrolling, the bar is "_s + QString::number(bar.width()) + u" wide"_s;
    }
}

void CheckHeader(const QHeaderView &header, const QWidget &window, QStringList &cut)
{
    const QAbstractItemModel *model = header.model();
    if (!model || header.orientation() != Qt::Horizontal)
        return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int logical = 0; logical < header.count(); ++logical) {
        if (header.isSectionHidden(logical))
            continue;
        const QString text = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant fontData = model->headerData(logical, Qt::Horizontal, Qt::FontRole);
        const QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : header.font();
        const QFontMetrics metrics(font);
        const QVariant alignmentData = model->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole);
        const int alignment = alignmentData.isValid() ? alignmentData.toInt() : int(header.defaultAlignment());
        const int width = header.sectionSize(logical);
        int room = width - 2 * margin;
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == logical)
            room -= header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
        QSize needed;
        QSize available(room, header.height() - 2 * margin);
        if (alignment & Qt::TextWordWrap) {
            needed = metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap, text).size();
        } else {
            needed = LinesSize(metrics, text);
            available.setHeight(needed.height());
        }
        if (needed.width() > available.width() + SLACK || needed.height() > available.height() + SLACK)
            cut << DescribeWidget(header, window) + u", column "_s + QString::number(logical) + u' ' + Quoted(text)
                    + u": the text needs "_s + SizeText(needed) + u" in "_s + SizeText(available);
    }
}

// An editor opened over a cell of a list or grid: the view, not the window, leads Tab through it.
bool IsInPlaceEditor(const QWidget &widget)
{
    for (const QWidget *parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto *view = qobject_cast<const QAbstractItemView *>(parent->parentWidget());
            view && view->viewport() == parent)
            return true;
    }
    return false;
}

// In-place editors and the line edits inside spin boxes, combo boxes and controls of our own that pass
// their focus to them (pickers with a drop button) are not fields of their own.
bool IsPartOfAnotherControl(const QWidget &edit)
{
    const QWidget *parent = edit.parentWidget();
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
        || (parent && parent->focusProxy() == &edit) || IsInPlaceEditor(edit);
}

QString MissingReadOnlyLook(const QWidget &field)
{
    QStringList missing;
    const QPalette &palette = field.palette();
    if (palette.color(QPalette::Active, QPalette::Base) != palette.color(QPalette::Active, QPalette::Window))
        missing << u"has the colour of a field to type in"_s;
    if ((field.focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
        missing << u"stops Tab"_s;
    return missing.join(u" and "_s);
}

// The group box or page a widget sits in, nearest first, up to the window itself.
QList<const QWidget *> Containers(const QWidget &widget, const QWidget &window)
{
    QList<const QWidget *> containers;
    for (const QWidget *parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (qobject_cast<const QGroupBox *>(parent) || qobject_cast<const QStackedWidget *>(parent->parentWidget()))
            containers.prepend(parent);
    }
    containers.prepend(&window);
    return containers;
}

// Whether Tab going from a to b goes back against the reading order: to the left on the same row, or
// up to a row above that is not the top of a column further right. Dialogs read row by row, and
// columns side by side (a list with its buttons beside it) read one column after the other. Two
// rectangles share a row when they overlap by half the lower one's height.
bool GoesBack(const QRect &a, const QRect &b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (overlap * 2 >= std::min(a.height(), b.height()))
        return b.left() < a.left();
    return b.top() < a.top() && b.left() + SLACK < a.right();
}

QList<QWidget *> TabStops(const QWidget &window)
{
    QList<QWidget *> stops;
    int guard = 0;
    for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window && guard < 100000;
         widget = widget->nextInFocusChain(), ++guard) {
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isVisible()
            && widget->isEnabled() && widget->window() == &window && !IsInPlaceEditor(*widget))
            stops << widget;
    }
    return stops;
}

// The Alt letter that text marks, as "alt+m"; empty when it marks none.
QString MnemonicKey(const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : key.toString(QKeySequence::PortableText).toLower();
}

// The captions through which control answers an Alt letter: a button's, a group box's, the tabs of a
// tab bar, and a label's when it hands the focus to a buddy.
QStringList MnemonicTexts(const QWidget &control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return {button->text()};
    if (const auto *label = qobject_cast<const QLabel *>(&control); label && label->buddy())
        return {label->text()};
    if (const auto *group = qobject_cast<const QGroupBox *>(&control))
        return {group->title()};
    QStringList texts;
    if (const auto *tabs = qobject_cast<const QTabBar *>(&control)) {
        for (int k = 0; k < tabs->count(); ++k)
            texts << tabs->tabText(k);
    }
    return texts;
}

} // namespace

QString DescribeWidget(const QWidget &widget, const QWidget &window)
{
    QString text = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        text += u' ' + widget.objectName();
    const QVariant id = widget.property("id");
    if (id.isValid())
        text += u" id "_s + id.toString();
    if (const QString shown = ShownText(widget); !shown.isEmpty())
        text += u' ' + Quoted(shown);
    const QRect rect = RectInWindow(widget, window);
    return text + u" at "_s + QString::number(rect.x()) + u',' + QString::number(rect.y()) + u' '
        + SizeText(rect.size());
}

QStringList CutTexts(const QWidget &window)
{
    QStringList cut;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            CheckLabel(*label, window, cut);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            CheckButton(*button, window, cut);
        else if (const auto *bar = qobject_cast<const QTabBar *>(widget))
            CheckTabs(*bar, window, cut);
        else if (const auto *header = qobject_cast<const QHeaderView *>(widget))
            CheckHeader(*header, window, cut);
    }
    return cut;
}

QStringList SharedMnemonics(const QWidget *window)
{
    QMap<QString, QStringList> texts;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        for (const QString &text : MnemonicTexts(*control)) {
            if (const QString key = MnemonicKey(text); !key.isEmpty())
                texts[key] << text;
        }
    }
    QStringList shared;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.key() + u": "_s + it.value().join(u", "_s);
    }
    return shared;
}

QStringList SharedMenuMnemonics(const QWidget &menu)
{
    const auto *popup = qobject_cast<const QMenu *>(&menu);
    const auto *bar = qobject_cast<const QMenuBar *>(&menu);
    if (!popup && !bar)
        return {};
    QMap<QString, QStringList> texts;
    for (const QAction *action : menu.actions()) {
        if (action->isVisible() && !action->isSeparator()) {
            if (const QString key = MnemonicKey(action->text()); !key.isEmpty())
                texts[key] << action->text();
        }
    }
    const QString title = popup
        ? Quoted(popup->title().isEmpty() ? popup->objectName() : WithoutMnemonic(popup->title()))
        : u"the menu bar"_s;
    QStringList shared;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.key() + u": "_s + title + u": "_s + it.value().join(u", "_s);
    }
    return shared;
}

QStringList SharedMenuMnemonicsIn(const QWidget &window)
{
    QStringList shared = SharedMenuMnemonics(window);
    for (const QWidget *menu : window.findChildren<QWidget *>()) {
        if (qobject_cast<const QMenu *>(menu) || qobject_cast<const QMenuBar *>(menu))
            shared << SharedMenuMnemonics(*menu);
    }
    return shared;
}

QStringList MenuMnemonicsTaken(const QWidget &window)
{
    const auto *main = qobject_cast<const QMainWindow *>(&window);
    const auto *bar = main ? qobject_cast<const QMenuBar *>(main->menuWidget()) : nullptr;
    if (!bar)
        return {};
    QMap<QString, QString> menus;
    for (const QAction *title : bar->actions()) {
        if (const QString key = MnemonicKey(title->text()); title->isVisible() && !key.isEmpty())
            menus.insert(key, title->text());
    }
    QStringList taken;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // Hidden controls count: the pages and panes of a main window take turns in its place. Menus and
        // dialogs are windows of their own.
        if (control->window() != &window || bar->isAncestorOf(control))
            continue;
        for (const QString &text : MnemonicTexts(*control)) {
            const QString key = MnemonicKey(text);
            if (!key.isEmpty() && menus.contains(key))
                taken << key + u": "_s + DescribeWidget(*control, window)
                        + (control->isVisible() ? u""_s : u" (hidden)"_s) + u" takes the letter of the menu "_s
                        + Quoted(menus.value(key));
        }
    }
    return taken;
}

QStringList PlainReadOnlyFields(const QWidget &window)
{
    QStringList plain;
    const auto check = [&](const QWidget &field, bool readOnly) {
        if (!readOnly || !field.isVisible() || !field.isEnabled() || IsPartOfAnotherControl(field))
            return;
        const QString missing = MissingReadOnlyLook(field);
        if (!missing.isEmpty())
            plain << DescribeWidget(field, window) + u" is read-only but "_s + missing;
    };
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (const auto *line = qobject_cast<const QLineEdit *>(widget))
            check(*line, line->isReadOnly());
        else if (const auto *text = qobject_cast<const QTextEdit *>(widget);
                 text && !qobject_cast<const QTextBrowser *>(text)) // help viewers read like pages
            check(*text, text->isReadOnly());
        else if (const auto *plainText = qobject_cast<const QPlainTextEdit *>(widget))
            check(*plainText, plainText->isReadOnly());
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget);
                 combo && combo->isEditable() && combo->lineEdit())
            check(*combo, combo->lineEdit()->isReadOnly());
    }
    return plain;
}

QStringList TabOrderAgainstLayout(const QWidget &window)
{
    QStringList wrong;
    const QList<QWidget *> stops = TabStops(window);
    for (qsizetype k = 1; k < stops.size(); ++k) {
        const QWidget &previous = *stops[k - 1];
        const QWidget &next = *stops[k];
        const QList<const QWidget *> previousContainers = Containers(previous, window);
        const QList<const QWidget *> nextContainers = Containers(next, window);
        qsizetype common = 0;
        while (common + 1 < previousContainers.size() && common + 1 < nextContainers.size()
            && previousContainers[common + 1] == nextContainers[common + 1])
            ++common;
        // Each side as the widget itself or the group or page it sits in below the shared container.
        const QWidget &previousSide =
            common + 1 < previousContainers.size() ? *previousContainers[common + 1] : previous;
        const QWidget &nextSide = common + 1 < nextContainers.size() ? *nextContainers[common + 1] : next;
        if (&previousSide == &nextSide || previousSide.isAncestorOf(&nextSide) || nextSide.isAncestorOf(&previousSide))
            continue;
        if (GoesBack(RectInWindow(previousSide, window), RectInWindow(nextSide, window)))
            wrong << DescribeWidget(next, window) + u" follows "_s + DescribeWidget(previous, window)
                    + u" in the Tab order but comes before it on the screen"_s;
    }
    return wrong;
}
