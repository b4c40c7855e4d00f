#include "controlsystems/ui/RiskGraphView.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

#include "core/records/RiskModelBase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_FACTOR_COUNT = 1;
constexpr int INFO_TITLE = 5;
constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_LEVEL_COUNT = 10;
constexpr int INFO_COLOUR = 14;
constexpr int PHASE = 1;
// Beyond this many paths the graph would be too dense to read: a matrix shows them.
constexpr int MAX_GRAPH_ROWS = 32;

struct SCell
{
    int col = 0;
    int row = 0;
    int rows = 1;
    QString text;
    QColor fill; // invalid: no fill
    bool header = false;
};

QColor FromColorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

struct SGrid
{
    std::vector<SCell> cells;
    int cols = 0;
    int rows = 0;
};

// The levels of a factor in display order, as stored indexes.
std::vector<int> DisplayLevels(const CRiskModelBase &system, int factor)
{
    std::vector<int> levels;
    const int count = system.GetInfo(INFO_LEVEL_COUNT, PHASE, factor, 0, nullptr);
    for (int position = 0; position < count; ++position)
        levels.push_back(system.GetLevelIndex(PHASE, factor, position));
    return levels;
}

QString LevelName(const CRiskModelBase &system, int factor, int level)
{
    QString name;
    system.GetInfo(INFO_LEVEL_NAME, PHASE, factor, level, &name);
    return name;
}

SCell ResultCell(const CRiskModelBase &system, int col, int row, std::array<int, 3> levels)
{
    SCell cell{col, row, 1, {}, {}, false};
    int risk = -1;
    if (system.CalcRiskLevel(PHASE, levels[0], levels[1], levels[2], risk) && risk >= 0) {
        cell.text = LevelName(system, 0, risk);
        quint32 colour = 0xFFFFFF;
        system.GetInfo(INFO_COLOUR, PHASE, 0, risk, nullptr, &colour);
        cell.fill = FromColorRef(colour);
    }
    return cell;
}

SGrid BuildGrid(const CRiskModelBase &system)
{
    SGrid grid;
    const int factors = std::clamp(system.GetInfo(INFO_FACTOR_COUNT, PHASE, 0, 0, nullptr), 0, 3);
    if (factors == 0)
        return grid;
    std::vector<std::vector<int>> levels;
    int paths = 1;
    for (int f = 1; f <= factors; ++f) {
        levels.push_back(DisplayLevels(system, f));
        paths *= std::max<int>(1, int(levels.back().size()));
    }
    auto title = [&system](int factor) {
        QString text;
        system.GetInfo(INFO_TITLE, PHASE, factor, 0, &text);
        return text;
    };

    // Graph: every factor down, one row per path, the result ends each row. Matrix: the last factor
    // across, the paths through the others down.
    const bool graph = paths <= MAX_GRAPH_ROWS;
    const int leading = graph ? factors : factors - 1;
    const std::vector<int> across = graph ? std::vector<int>{-1} : levels.back();
    const int rows = paths / int(across.size());
    grid.cols = leading + int(across.size());
    grid.rows = rows + 1;
    for (int f = 0; f < leading; ++f)
        grid.cells.push_back({f, 0, 1, title(f + 1), {}, true});
    for (size_t k = 0; k < across.size(); ++k) {
        const QString heading = graph ? title(0) : LevelName(system, factors, across[k]);
        grid.cells.push_back({leading + int(k), 0, 1, heading, {}, true});
    }
    // Each leading factor's level spans the rows of the paths below it.
    std::vector<int> span(size_t(std::max(leading, 1)), 1);
    for (int f = leading - 2; f >= 0; --f)
        span[size_t(f)] = span[size_t(f + 1)] * int(levels[size_t(f + 1)].size());
    for (int row = 0; row < rows; ++row) {
        std::array<int, 3> chosen{-1, -1, -1};
        for (int f = 0; f < leading; ++f) {
            const int position = (row / span[size_t(f)]) % int(levels[size_t(f)].size());
            chosen[size_t(f)] = levels[size_t(f)][size_t(position)];
            if (row % span[size_t(f)] == 0)
                grid.cells.push_back(
                    {f, row + 1, span[size_t(f)], LevelName(system, f + 1, chosen[size_t(f)]), {}, false});
        }
        for (size_t k = 0; k < across.size(); ++k) {
            if (!graph)
                chosen[size_t(leading)] = across[k];
            grid.cells.push_back(ResultCell(system, leading + int(k), row + 1, chosen));
        }
    }
    return grid;
}

} // namespace

CRiskGraphView::CRiskGraphView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CRiskGraphView::SetSystem(const CRiskModelBase *system, const QString &title)
{
    m_system = system && system->IsLoaded() ? system : nullptr;
    m_title = title;
    setAccessibleName(title);
    update();
}

QSize CRiskGraphView::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 18};
}

QSize CRiskGraphView::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 30, fontMetrics().height() * 8};
}

void CRiskGraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_system)
        return;
    const SGrid grid = BuildGrid(*m_system);
    if (grid.cols == 0 || grid.rows == 0)
        return;
    QFont font = painter.font();
    const QRect titleRect(0, 0, width(), fontMetrics().height() + 6);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(titleRect, Qt::AlignCenter, fontMetrics().elidedText(m_title, Qt::ElideRight, width() - 8));

    const QRectF area = QRectF(rect().adjusted(4, titleRect.height(), -4, -4));
    const double cellWidth = area.width() / grid.cols;
    const double cellHeight = area.height() / grid.rows;
    // Text at most the row's height, never larger than the widget's own font.
    const double pixels = std::min<double>(QFontInfo(font).pixelSize(), cellHeight * 0.75);
    if (pixels < 4)
        return;
    font.setPixelSize(int(pixels));
    const QPen line(palette().color(QPalette::Mid));
    for (const SCell &cell : grid.cells) {
        const QRectF box(
            area.left() + cell.col * cellWidth, area.top() + cell.row * cellHeight, cellWidth, cellHeight * cell.rows);
        if (cell.header)
            painter.fillRect(box, palette().button());
        else if (cell.fill.isValid())
            painter.fillRect(box, cell.fill);
        painter.setPen(line);
        painter.drawRect(box);
        QFont cellFont = font;
        cellFont.setBold(cell.header);
        painter.setFont(cellFont);
        painter.setPen(palette().color(QPalette::Text));
        const QString text = QFontMetrics(cellFont).elidedText(cell.text, Qt::ElideRight, int(box.width()) - 4);
        painter.drawText(box.adjusted(2, 0, -2, 0), Qt::AlignCenter, text);
    }
}
