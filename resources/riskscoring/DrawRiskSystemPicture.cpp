// Draws the picture of one risk scoring system as a PNG file: its name, its risk graph (every
// combination of the factors' levels with the risk level it gives, in the system's own colours) and
// the key of its risk levels. The default library carries one beside each built-in system, so the
// risk scoring system view shows the system in use rather than a generic matrix:
//   quill_draw_risk_system_picture <system.rmd> <name> <picture.png>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PHASE = 1;
constexpr int PADDING = 6;
constexpr int MARGIN = 16;
constexpr int MAX_CELL_WIDTH = 150;
const QColor kInk(0x33, 0x3b, 0x45);
const QColor kGrid(0x8a, 0x94, 0xa0);
const QColor kHeader(0xe8, 0xec, 0xf0);

// A system's colour is 0x00BBGGRR.
QColor FromColorRef(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

struct SLevel
{
    int index = -1; // stored index, what the calculation takes
    QString label;
    QColor colour = Qt::white;
};

struct SFactor
{
    QString title;
    std::vector<SLevel> levels; // in display order
};

// factor 0 is the risk levels, 1..n the factors by display position.
SFactor ReadFactor(const CRiskModel &system, int factor)
{
    SFactor read;
    system.GetInfo(5, PHASE, factor, 0, &read.title);
    const int count = system.GetInfo(10, PHASE, factor, 0, nullptr);
    for (int position = 0; position < count; ++position) {
        SLevel level;
        level.index = factor == 0 ? position : system.GetLevelIndex(PHASE, factor, position);
        system.GetInfo(factor == 0 ? 8 : 9, PHASE, factor, level.index, &level.label);
        quint32 colour = 0xFFFFFF;
        if (system.GetInfo(14, PHASE, factor, level.index, nullptr, &colour))
            level.colour = FromColorRef(colour);
        read.levels.push_back(level);
    }
    return read;
}

// Dark text on light colours, white on dark ones.
QColor TextOn(const QColor &background)
{
    return qGray(background.rgb()) < 110 ? QColor(Qt::white) : kInk;
}

void Cell(QPainter &p, const QRect &r, const QColor &fill, const QString &text, bool bold = false)
{
    p.fillRect(r, fill);
    p.setPen(kGrid);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont font = p.font();
    font.setBold(bold);
    p.setFont(font);
    p.setPen(TextOn(fill));
    const QRect inner = r.adjusted(PADDING / 2, 2, -PADDING / 2, -2);
    p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The picture: the rows are the combinations of every factor but the last, the columns the last
// factor's levels, each cell the risk level of its combination. A one-factor system has one column of
// risk levels.
class CRiskGraph
{
public:
    explicit CRiskGraph(const CRiskModel &system, const QString &name)
        : m_name(name)
        , m_risk(ReadFactor(system, 0))
    {
        const int factors = system.GetInfo(1, PHASE, 0, 0, nullptr);
        for (int factor = 1; factor <= factors && factor <= 3; ++factor)
            m_factors.push_back(ReadFactor(system, factor));
        m_rowFactors = factors > 1 ? int(m_factors.size()) - 1 : int(m_factors.size());
        for (const std::vector<int> &combination : Combinations()) {
            std::array<int, 3> levels{-1, -1, -1};
            for (size_t f = 0; f < combination.size(); ++f)
                levels[f] = m_factors[f].levels[size_t(combination[f])].index;
            std::vector<int> risks;
            if (m_rowFactors == int(m_factors.size())) {
                risks.push_back(RiskOf(system, levels));
            } else {
                for (const SLevel &level : m_factors.back().levels) {
                    levels[size_t(m_rowFactors)] = level.index;
                    risks.push_back(RiskOf(system, levels));
                }
            }
            m_rows.push_back({combination, risks});
        }
    }

    QImage Draw() const
    {
        QFont font(u"Sans"_s);
        font.setPixelSize(12);
        QFont bold = font;
        bold.setBold(true);
        QFont title = bold;
        title.setPixelSize(17);
        const QFontMetrics metrics(bold);

        // Widths: each row factor's column fits its title and labels; the result columns share one
        // width that fits every risk name and the last factor's labels.
        std::vector<int> rowWidths;
        for (int f = 0; f < m_rowFactors; ++f)
            rowWidths.push_back(Fit(metrics, m_factors[size_t(f)].levels, m_factors[size_t(f)].title));
        int resultWidth = Fit(metrics, m_risk.levels, QString());
        if (m_rowFactors < int(m_factors.size()))
            resultWidth = std::max(resultWidth, Fit(metrics, m_factors.back().levels, QString()));
        else
            resultWidth = std::max(resultWidth, Fit(metrics, {}, m_risk.title));
        const int resultColumns = m_rowFactors < int(m_factors.size()) ? int(m_factors.back().levels.size()) : 1;
        // One row height for every row, tall enough for the longest label wrapped in its column.
        int textHeight = metrics.height();
        for (int f = 0; f < m_rowFactors; ++f)
            textHeight =
                std::max(textHeight, WrappedHeight(metrics, m_factors[size_t(f)].levels, rowWidths[size_t(f)]));
        textHeight = std::max(textHeight, WrappedHeight(metrics, m_risk.levels, resultWidth));
        if (m_rowFactors < int(m_factors.size()))
            textHeight = std::max(textHeight, WrappedHeight(metrics, m_factors.back().levels, resultWidth));
        const int rowHeight = textHeight + 2 * PADDING;
        const int headerRows = m_rowFactors < int(m_factors.size()) ? 2 : 1;
        int tableWidth = resultWidth * resultColumns;
        for (int w : rowWidths)
            tableWidth += w;
        const int tableHeight = rowHeight * (headerRows + int(m_rows.size()));
        const int titleHeight = QFontMetrics(title).height() + PADDING;
        // The key's swatches run in lines as wide as the table (or the name), at least 360 pixels.
        const int width = std::max({tableWidth, QFontMetrics(title).horizontalAdvance(m_name), 360});
        const int swatchHeight = metrics.height() + 2 * PADDING;
        const std::vector<QRect> swatches = KeySwatches(metrics, width, swatchHeight);
        const int keyHeight = swatchHeight + (swatches.empty() ? 0 : swatches.back().bottom() + 1);
        const QSize size(2 * MARGIN + width, 2 * MARGIN + titleHeight + tableHeight + PADDING * 2 + keyHeight);

        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(title);
        p.setPen(kInk);
        p.drawText(QRect(MARGIN, MARGIN, size.width() - 2 * MARGIN, titleHeight), Qt::AlignLeft | Qt::AlignTop, m_name);
        p.setFont(font);

        // The headings.
        const int top = MARGIN + titleHeight;
        int x = MARGIN;
        for (int f = 0; f < m_rowFactors; ++f) {
            Cell(p,
                QRect(x, top, rowWidths[size_t(f)], rowHeight * headerRows),
                kHeader,
                m_factors[size_t(f)].title,
                true);
            x += rowWidths[size_t(f)];
        }
        const int resultLeft = x;
        if (headerRows == 2) {
            Cell(p, QRect(x, top, resultWidth * resultColumns, rowHeight), kHeader, m_factors.back().title, true);
            for (const SLevel &level : m_factors.back().levels) {
                Cell(p, QRect(x, top + rowHeight, resultWidth, rowHeight), level.colour, level.label);
                x += resultWidth;
            }
        } else {
            Cell(p, QRect(x, top, resultWidth, rowHeight), kHeader, m_risk.title, true);
        }

        // The rows; a row factor's label spans the rows that share it.
        for (size_t row = 0; row < m_rows.size(); ++row) {
            const int y = top + rowHeight * (headerRows + int(row));
            x = MARGIN;
            for (int f = 0; f < m_rowFactors; ++f) {
                const int width = rowWidths[size_t(f)];
                if (row == 0 || SharedPrefixLength(m_rows[row - 1].levels, m_rows[row].levels) <= f) {
                    size_t span = 1;
                    while (row + span < m_rows.size()
                        && SharedPrefixLength(m_rows[row].levels, m_rows[row + span].levels) > f)
                        ++span;
                    const SLevel &level = m_factors[size_t(f)].levels[size_t(m_rows[row].levels[size_t(f)])];
                    Cell(p, QRect(x, y, width, rowHeight * int(span)), level.colour, level.label);
                }
                x += width;
            }
            x = resultLeft;
            for (int risk : m_rows[row].risks) {
                const bool known = risk >= 0 && risk < int(m_risk.levels.size());
                Cell(p,
                    QRect(x, y, resultWidth, rowHeight),
                    known ? m_risk.levels[size_t(risk)].colour : QColor(Qt::white),
                    known ? m_risk.levels[size_t(risk)].label : QString());
                x += resultWidth;
            }
        }

        // The key of the risk levels.
        const int keyTop = top + tableHeight + PADDING * 2;
        p.setFont(bold);
        p.setPen(kInk);
        p.drawText(QRect(MARGIN, keyTop, width, swatchHeight), Qt::AlignLeft | Qt::AlignVCenter, m_risk.title);
        p.setFont(font);
        for (size_t k = 0; k < swatches.size(); ++k)
            Cell(p,
                swatches[k].translated(MARGIN, keyTop + swatchHeight),
                m_risk.levels[k].colour,
                m_risk.levels[k].label);
        return image;
    }

private:
    struct SRow
    {
        std::vector<int> levels; // display positions of the row factors
        std::vector<int> risks;
    };

    static int RiskOf(const CRiskModel &system, std::array<int, 3> levels)
    {
        int risk = -1;
        if (!system.CalcRiskLevel(PHASE, levels[0], levels[1], levels[2], risk))
            return -1;
        return risk;
    }

    std::vector<std::vector<int>> Combinations() const
    {
        std::vector<std::vector<int>> all{{}};
        for (int f = 0; f < m_rowFactors; ++f) {
            std::vector<std::vector<int>> longer;
            for (const std::vector<int> &start : all) {
                for (int position = 0; position < int(m_factors[size_t(f)].levels.size()); ++position) {
                    longer.push_back(start);
                    longer.back().push_back(position);
                }
            }
            all = std::move(longer);
        }
        return all;
    }

    static int SharedPrefixLength(const std::vector<int> &a, const std::vector<int> &b)
    {
        int n = 0;
        while (size_t(n) < a.size() && size_t(n) < b.size() && a[size_t(n)] == b[size_t(n)])
            ++n;
        return n;
    }

    static int Fit(const QFontMetrics &metrics, const std::vector<SLevel> &levels, const QString &title)
    {
        int width = metrics.horizontalAdvance(title);
        for (const SLevel &level : levels)
            width = std::max(width, metrics.horizontalAdvance(level.label));
        return std::min(width + 2 * PADDING, MAX_CELL_WIDTH);
    }

    static int WrappedHeight(const QFontMetrics &metrics, const std::vector<SLevel> &levels, int width)
    {
        int height = 0;
        for (const SLevel &level : levels)
            height = std::max(height,
                metrics.boundingRect(QRect(0, 0, width - PADDING, 1000), Qt::TextWordWrap, level.label).height());
        return height;
    }

    // The key's swatch of each risk level, from the key's top left corner, wrapped to the width.
    std::vector<QRect> KeySwatches(const QFontMetrics &metrics, int width, int height) const
    {
        std::vector<QRect> swatches;
        int x = 0;
        int y = 0;
        for (const SLevel &level : m_risk.levels) {
            const int swatch = std::min(metrics.horizontalAdvance(level.label) + 2 * PADDING, width);
            if (x > 0 && x + swatch > width) {
                x = 0;
                y += height + PADDING;
            }
            swatches.emplace_back(x, y, swatch, height);
            x += swatch + PADDING;
        }
        return swatches;
    }

    QString m_name;
    SFactor m_risk;
    std::vector<SFactor> m_factors;
    int m_rowFactors = 0;
    std::vector<SRow> m_rows;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: quill_draw_risk_system_picture <system.rmd> <name> <picture.png>\n");
        return 2;
    }
    const QStringList arguments = QCoreApplication::arguments();
    CRiskModel system;
    if (!system.LoadRmd(arguments[1])) {
        std::fprintf(stderr, "cannot read the risk scoring system %s\n", argv[1]);
        return 1;
    }
    if (!CRiskGraph(system, arguments[2]).Draw().save(arguments[3], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
