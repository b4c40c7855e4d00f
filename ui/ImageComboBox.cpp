/*
 * Shows combo box entries with an image before the text, painted alike in the drop-down list and
 * in the closed box. Both the delegate and paintEvent() end in DrawEntry(), which picks colours,
 * image and text for one index. Each entry's image number and object pointer are stored as item
 * data under two private roles, so they move with the entry when others are inserted. In a sorted
 * box AddItem() finds the place with CompareImageComboTexts(), which can pin one text to the top
 * and one to the bottom.
 */
#include "ui/ImageComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "ui/ImageList.h"
#include "ui/TextDrawing.h"

namespace {

constexpr int IMAGE_ROLE = Qt::UserRole + 1;
constexpr int OBJECT_ROLE = Qt::UserRole + 2;

} // namespace

// Draws the entries of the drop-down list.
class CImageComboDelegate : public QStyledItemDelegate
{
public:
    explicit CImageComboDelegate(CImageComboBox *combo)
        : QStyledItemDelegate(combo)
        , m_combo(combo)
    {
    }

    // The row of the list model serves directly as the entry's index in the combo box.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_combo->DrawEntry(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_combo->GetItemHeight()};
    }

private:
    CImageComboBox *m_combo;
};

CImageComboBox::CImageComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // setItemDelegate() takes no ownership; the delegate is freed as a child of the combo box, so
    // its m_combo pointer does not outlive the box.
    setItemDelegate(new CImageComboDelegate(this));
}

CImageComboBox::~CImageComboBox()
{
    if (m_ownsImageList)
        delete m_imageList;
}

// The former list is handed back undeleted, even if it was owned. The ownership flag now covers
// the new list only, so freeing the former one falls to the caller.
const CImageList *CImageComboBox::SetImageList(const CImageList *list, bool owns)
{
    const CImageList *previous = m_imageList;
    m_imageList = list;
    m_ownsImageList = owns;
    update();
    return previous;
}

void CImageComboBox::SetTextAlignment(unsigned alignment)
{
    m_alignment = alignment;
    update();
}

// With a usable image list the image height alone counts, whatever the font needs.
int CImageComboBox::GetItemHeight() const
{
    if (m_imageList && !m_imageList->IsNull())
        return m_imageList->GetImageSize().height();
    return fontMetrics().height() + 1;
}

int CImageComboBox::AddItem(const QString &text, int image, void *object)
{
    int position = count();
    if (m_sorted) {
        position = 0;
        // Stepping past equal texts too puts a new duplicate behind the existing ones. With
        // "Alpha" and "Other" in the box and "Other" as lastText, "Beta" stops at "Other" and gets
        // position 1.
        while (position < count() && CompareImageComboTexts(itemText(position), text, firstText, lastText) <= 0)
            ++position;
    }
    QComboBox::insertItem(position, text);
    setItemData(position, image, IMAGE_ROLE);
    // Kept as a plain integer: the box neither owns nor deletes the object.
    setItemData(position, QVariant::fromValue(reinterpret_cast<quintptr>(object)), OBJECT_ROLE);
    return position;
}

// Ignores sorting, and a position out of range appends. No object is stored, so GetItemObject()
// gives null for the entry until SetItemObject() is called.
int CImageComboBox::InsertItem(int position, const QString &text, int image)
{
    if (position < 0 || position > count())
        position = count();
    QComboBox::insertItem(position, text);
    setItemData(position, image, IMAGE_ROLE);
    return position;
}

// Gives -1 for an index out of range and for an entry without a stored image; DrawEntry() then
// draws text only.
int CImageComboBox::GetItemImage(int index) const
{
    const QVariant image = itemData(index, IMAGE_ROLE);
    return image.isValid() ? image.toInt() : -1;
}

void *CImageComboBox::GetItemObject(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<void *>(itemData(index, OBJECT_ROLE).value<quintptr>());
}

int CImageComboBox::SetItemObject(int index, void *object)
{
    if (index < 0 || index >= count())
        return -1;
    setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(object)), OBJECT_ROLE);
    return 0;
}

void CImageComboBox::DrawEntry(QPainter &painter, const QRect &rect, int index, bool selected) const
{
    const QPalette &pal = palette();
    const bool enabled = isEnabled();
    QColor text = pal.color(QPalette::Text);
    QColor background = pal.color(QPalette::Base);
    // Disabled outranks selected, and selected outranks greyed. A greyedBound of 2 greys the
    // background of entries 0 to 2 but keeps their normal text colour; a negative one greys none.
    if (!enabled) {
        text = pal.color(QPalette::Disabled, QPalette::Text);
        background = pal.color(QPalette::Button);
    } else if (selected) {
        text = pal.color(QPalette::HighlightedText);
        background = pal.color(QPalette::Highlight);
    } else if (greyedBound >= 0 && index <= greyedBound) {
        background = pal.color(QPalette::Button);
    }
    painter.save();
    painter.fillRect(rect, background);
    // The index is -1 when nothing is selected; the closed box then gets just its background.
    if (index >= 0 && index < count()) {
        QRect textRect = rect;
        const int image = GetItemImage(index);
        if (m_imageList && image >= 0 && image < m_imageList->GetImageCount()) {
            if (enabled) {
                m_imageList->Draw(painter, image, rect.topLeft(), selected);
            } else {
                // Embossed: the image's shape in the light colour, then offset in the dark one.
                const QPixmap pixmap = m_imageList->GetImage(image);
                QImage mask = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
                for (const auto &[colour, offset] :
                    {std::pair(pal.color(QPalette::Light), 1), std::pair(pal.color(QPalette::Dark), 0)}) {
                    QImage shape = mask;
                    QPainter shapePainter(&shape);
                    // SourceIn keeps the alpha of the image and replaces its colours. The light
                    // shape is painted first, one pixel down and right; the dark one covers it in
                    // place, leaving a light edge.
                    shapePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    shapePainter.fillRect(shape.rect(), colour);
                    shapePainter.end();
                    painter.drawImage(rect.topLeft() + QPoint(offset, offset), shape);
                }
            }
            // Only an entry with a drawn image is indented; others start at the left edge.
            textRect.setLeft(rect.left() + m_imageList->GetImageSize().width());
        }
        painter.setPen(text);
        painter.setBackground(background);
        painter.setBackgroundMode(Qt::OpaqueMode);
        DrawTextWithEllipsis(painter, itemText(index), textRect, m_alignment);
    }
    painter.restore();
}

void CImageComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the frame and arrow only; the entry itself is painted by DrawEntry() into
    // the edit field's rectangle.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawEntry(painter, field, currentIndex(), hasFocus() && isEnabled());
}

// An empty firstText or lastText pins nothing. Two equal pinned texts give -1 rather than 0, which
// AddItem() treats the same. Other texts compare by character code, so "Z" comes before "a".
int CompareImageComboTexts(const QString &a, const QString &b, const QString &firstText, const QString &lastText)
{
    if ((!firstText.isEmpty() && a == firstText) || (!lastText.isEmpty() && b == lastText))
        return -1;
    if ((!firstText.isEmpty() && b == firstText) || (!lastText.isEmpty() && a == lastText))
        return 1;
    return a < b ? -1 : (b < a ? 1 : 0);
}
