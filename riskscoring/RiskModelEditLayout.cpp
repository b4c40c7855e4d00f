/*
 * Maps a risk scoring system onto the rows of an editing grid and writes the edited texts back
 * into it. The layout is computed once from the model's counts, and its row functions then locate
 * each block and level, with 0 standing for the risk block and 1 to 3 for the factors.
 * ReadEditGrid walks the same layout, so the model must still have the shape it was computed from.
 * Values are held in hundredths as integers and converted to and from decimal text without
 * floating point.
 */
#include "riskscoring/RiskModelEditLayout.h"

#include <algorithm>
#include <limits>

#include "riskscoring/RiskModel.h"

namespace {

enum InfoCode
{
    INFO_FACTORS = 1,
    INFO_TITLE = 5,
    INFO_DESCRIPTION_TITLE = 6,
    INFO_LEVEL_DESCRIPTION = 7,
    INFO_LEVEL_NAME = 8,
    INFO_LEVEL_COUNT = 10,
    INFO_VALUE = 13,
    INFO_ORDER = 16,
    INFO_PREFIX = 17,
    INFO_CALCULATION = 18,
};

constexpr int NAME = 0;
constexpr int DESCRIPTION = 3;

} // namespace

SRiskModelEditLayout SRiskModelEditLayout::Of(const CRiskModel &model)
{
    SRiskModelEditLayout layout;
    // The clamp keeps k - 1 inside the three-entry arrays.
    layout.factors = std::clamp(model.GetInfo(INFO_FACTORS, 1, 0, 0, nullptr), 0, 3);
    int row = FIRST_BLOCK;
    for (int k = 1; k <= layout.factors; ++k) {
        const int count = std::max(0, model.GetInfo(INFO_LEVEL_COUNT, 1, k, 0, nullptr));
        layout.levels[size_t(k - 1)] = count;
        layout.factorStart[size_t(k - 1)] = row;
        // Besides its levels, a block takes its start row, a blank row and the next block's header
        // row. A start at 9 with 4 levels fills rows 10 to 13, leaves 14 blank, puts the next
        // header on 15 and starts again at 16.
        row += count + 3;
    }
    layout.riskLevels = layout.factors > 0 ? std::max(0, model.GetInfo(INFO_LEVEL_COUNT, 1, 0, 0, nullptr)) : 0;
    layout.riskStart = row;
    // An empty system shows the fixed rows only.
    layout.rowCount = layout.factors > 0 ? row + layout.riskLevels : FIRST_BLOCK - 2;
    return layout;
}

int SRiskModelEditLayout::LevelRow(int k, int index) const
{
    // Counts upward from the block's last row: with start 9 and 4 levels, index 0 is on row 13 and
    // index 3 on row 10.
    return BlockStart(k) + LevelCount(k) - index;
}

QString FormatHundredths(quint32 hundredths)
{
    if (hundredths % 100 == 0)
        return QString::number(hundredths / 100);
    // The fraction is padded to two digits, so 205 reads "2.05" and not "2.5".
    return QString::asprintf("%u.%02u", hundredths / 100, hundredths % 100);
}

quint32 ParseHundredths(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed.at(i) == u'-' || trimmed.at(i) == u'+'))
        negative = trimmed.at(i++) == u'-';
    auto digitAt = [&trimmed](qsizetype at) {
        return at < trimmed.size() && trimmed.at(at) >= u'0' && trimmed.at(at) <= u'9';
    };
    constexpr quint64 limit = std::numeric_limits<quint32>::max();
    quint64 whole = 0;
    bool digits = false;
    for (; digitAt(i); ++i) {
        // Capping at each digit keeps a long number from overflowing; the result saturates instead
        // of wrapping.
        whole = std::min<quint64>(whole * 10 + quint64(trimmed.at(i).digitValue()), limit);
        digits = true;
    }
    // The first three decimal places, as thousandths, decide the hundredths.
    quint64 thousandths = 0;
    if (i < trimmed.size() && trimmed.at(i) == u'.') {
        ++i;
        for (int place = 0; place < 3; ++place) {
            // Shifting even when no digit follows fills missing places with zeros: "2.5" gives 500
            // thousandths and so 250, while "0.295" gives 295 and rounds to 30.
            thousandths *= 10;
            if (digitAt(i)) {
                thousandths += quint64(trimmed.at(i++).digitValue());
                digits = true;
            }
        }
    }
    if (!digits || negative)
        return 0;
    return quint32(std::min(whole * 100 + (thousandths + 5) / 10, limit));
}

void ReadEditGrid(
    CRiskModel &model, const SRiskModelEditLayout &layout, const std::function<QString(int row, int col)> &cell)
{
    using L = SRiskModelEditLayout;
    const QString name = cell(L::NAME_ROW, L::TEXT_COL);
    const QString description = cell(L::DESCRIPTION_ROW, L::TEXT_COL);
    model.SetInfo(NAME, 0, 0, &name, 0);
    model.SetInfo(DESCRIPTION, 0, 0, &description, 0);
    // toUInt gives 0 for text that is not a number.
    model.SetInfo(INFO_ORDER, 0, 0, nullptr, cell(L::ORDER_ROW, L::TEXT_COL).toUInt());
    const quint32 prefix = cell(L::PREFIX_ROW, L::TEXT_COL).toUInt();
    if (int(prefix) != model.GetInfo(INFO_PREFIX, 1, 0, 0, nullptr))
        model.SetInfo(INFO_PREFIX, 0, 0, nullptr, prefix);
    model.SetInfo(INFO_CALCULATION, 0, 0, nullptr, cell(L::CALCULATION_ROW, L::TEXT_COL).toUInt());

    // Block 0 is the risk block; it alone has a description title.
    for (int k = 0; k <= layout.factors; ++k) {
        const int start = layout.BlockStart(k);
        const QString title = cell(start, L::TEXT_COL);
        model.SetInfo(INFO_TITLE, k, 0, &title, 0);
        if (k == 0) {
            const QString descriptionTitle = cell(start, L::DETAIL_COL);
            model.SetInfo(INFO_DESCRIPTION_TITLE, 0, 0, &descriptionTitle, 0);
        }
        for (int i = 0; i < layout.LevelCount(k); ++i) {
            const int row = layout.LevelRow(k, i);
            const QString levelName = cell(row, L::TEXT_COL);
            const QString levelDescription = cell(row, L::DETAIL_COL);
            model.SetInfo(INFO_LEVEL_NAME, k, i, &levelName, 0);
            model.SetInfo(INFO_LEVEL_DESCRIPTION, k, i, &levelDescription, 0);
            model.SetInfo(INFO_VALUE, k, i, nullptr, ParseHundredths(cell(row, L::VALUE_COL)));
        }
    }
}
