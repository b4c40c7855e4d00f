/*
 * Presents the compare view to Qt's table widgets and to printing as cells with text, colours and
 * a font. Nothing is cached: rows, texts and states are asked of the view whenever Qt calls, so a
 * change to the view that bypasses a model reset would leave an attached table with outdated rows.
 */
#include "compare/ui/CompareTableModel.h"

#include <QColor>
#include <QFontDatabase>

#include <limits>

#include "compare/CompareView.h"
#include "compare/LineWrapping.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct SRowColours
{
    int state;
    QColor text;
    QColor background; // invalid: the table's own
};

// Yellow marks lines of the current file, silver lines of the other file; a moved block keeps its
// side's background with a blue text.
const SRowColours kRowColours[] = {
    {PairStates::DIFFERENT, QColor(255, 0, 0), QColor()},
    {SectionStates::LEFT_ONLY, QColor(0, 0, 0), QColor(255, 255, 0)},
    {SectionStates::RIGHT_ONLY, QColor(0, 0, 0), QColor(192, 192, 192)},
    {SectionStates::MOVED_LEFT, QColor(0, 0, 128), QColor(255, 255, 0)},
    {SectionStates::MOVED_RIGHT, QColor(0, 0, 255), QColor(192, 192, 192)},
};

// Returns null for a state without an entry; data then gives no colours and the table's own apply.
const SRowColours *ColoursOf(int state)
{
    for (const SRowColours &colours : kRowColours) {
        if (colours.state == state)
            return &colours;
    }
    return nullptr;
}

} // namespace

CCompareTableModel::CCompareTableModel(CCompareView *view, QObject *parent)
    : QAbstractTableModel(parent)
    , m_view(view)
{
}

int CCompareTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // A table view counts rows in int.
    return int(std::min<qsizetype>(m_view->GetRowCount(), std::numeric_limits<int>::max()));
}

int CCompareTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CCompareTableModel::data(const QModelIndex &index, int role) const
{
    // An index outside the current rows and columns gets an empty value before the view is asked
    // for that row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ExpandTabs(m_view->GetCellText(index.row(), index.column()), CCompareView::TAB_WIDTH);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const SRowColours *colours = ColoursOf(m_view->GetRowState(index.row()));
        // An invalid colour becomes an empty QVariant, not a QVariant holding an invalid QColor.
        // Callers can thus test isValid, as printing does before it fills a background.
        const QColor colour = !colours ? QColor() : role == Qt::ForegroundRole ? colours->text : colours->background;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::FontRole:
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    default:
        return {};
    }
}

qint64 CCompareTableModel::GetColumnWidth(int column) const
{
    // The tag column gets a twentieth more than its text, plus one: a tag width of 40 gives 40 + 2
    // + 1 = 43.
    if (column == CCompareView::TAG_COLUMN)
        return m_view->GetTagWidth() + m_view->GetTagWidth() / 20 + 1;
    return m_view->GetTextWidth() + 1;
}
