#include "ui/UiHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTabWidget>
#include <QTextDocument>
#include <QVariant>

#include <memory>

#include "ui/ImageList.h"
#include "ui/UxTheme.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TAB_PANE = 9;

} // namespace

bool SetButtonImageList(QAbstractButton *button,
    const CImageList *list,
    bool clearCaption,
    int alignment,
    int left,
    int top,
    int right,
    int bottom)
{
    if (!button || !list || list->GetImageCount() == 0)
        return false;
    button->setIcon(QIcon(list->GetImage(0)));
    button->setIconSize(list->GetImageSize());
    if (clearCaption)
        button->setText({});
    button->setProperty("imageAlignment", alignment);
    button->setContentsMargins(left, top, right, bottom);
    return true;
}

QColor SampleThemeBackgroundColors(QWidget *dialog, QTabWidget *tab, int controlId, std::map<int, QColor> &colours)
{
    QColor result = QApplication::palette().color(QPalette::Base);
    if (!dialog || !tab)
        return result;
    const std::unique_ptr<CThemeData> theme = GetUxTheme().OpenThemeData(dialog, u"TAB"_s);
    if (!theme)
        return result;
    QImage pane(tab->size(), QImage::Format_ARGB32_Premultiplied);
    pane.fill(tab->palette().color(QPalette::Window));
    bool drawn = false;
    {
        QPainter painter(&pane);
        drawn = GetUxTheme().DrawThemeBackground(*theme, painter, TAB_PANE, 1, pane.rect());
    }
    if (!drawn)
        return result;
    auto sample = [&](int id) -> std::optional<QColor> {
        const QWidget *control = FindControlById(dialog, id);
        if (!control)
            return std::nullopt;
        const QPoint point = control->mapTo(tab->window(), QPoint(0, 0)) - tab->mapTo(tab->window(), QPoint(0, 0));
        if (!pane.rect().contains(point))
            return std::nullopt;
        return QColor(pane.pixel(point));
    };
    if (controlId != 0) {
        if (const std::optional<QColor> colour = sample(controlId))
            result = *colour;
        return result;
    }
    for (auto &[id, colour] : colours) {
        if (const std::optional<QColor> sampled = sample(id))
            colour = *sampled;
    }
    return result;
}

QColor GetDlgItemThemeBackgroundColor(QWidget *dialog, int tabControlId, int controlId, std::map<int, QColor> &colours)
{
    if (!dialog)
        return QApplication::palette().color(QPalette::Base);
    auto *tab = qobject_cast<QTabWidget *>(FindControlById(dialog, tabControlId));
    return SampleThemeBackgroundColors(dialog, tab, controlId, colours);
}

void SetComboDropHeight(QComboBox *combo, int n)
{
    if (combo && n > 0)
        combo->setMaxVisibleItems(n);
}

const QFont &GetDefaultGuiFont()
{
    static const QFont font = QApplication::font();
    return font;
}

QString PlainToolTip(const QString &text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QString PlainToolTip(const QString &text, const QFont &font, int maxWidth)
{
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > maxWidth) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.append(line);
    }
    return Qt::convertFromPlainText(lines.join(u'\n'), Qt::WhiteSpacePre);
}

QWidget *FindControlById(const QWidget *parent, int id)
{
    if (!parent)
        return nullptr;
    const QList<QWidget *> children = parent->findChildren<QWidget *>();
    for (QWidget *child : children) {
        const QVariant value = child->property("id");
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}

int GetControlId(const QWidget *control)
{
    return control ? control->property("id").toInt() : 0;
}

void SetControlId(QWidget *control, int id)
{
    if (control)
        control->setProperty("id", id);
}
