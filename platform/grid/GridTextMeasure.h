#pragma once

#include <QFont>
#include <QHash>

#include <memory>

#include "platform/grid/GridListener.h"

// The font a cell's texts are shown in at a zoom: the style's face, size, weight, slant, underline and
// strike-out over the application's font.
QFont GridCellFont(const SGridStyle &style, int zoom = 100);

// Measures cell texts for the fitting of row heights as the view paints them: wrapped at word
// boundaries by Qt's text layout in the cell's width less the room the view keeps beside the text.
// Most texts are Latin words, numbers and common punctuation, whose lines a pass over their
// characters with the font's widths kept from Qt works out exactly; any other text is laid out by
// Qt. Laying out every text would make fitting the rows of a large grid many times slower.
class CGridTextMeasure final : public IGridTextMeasure
{
public:
    // textPadding: the pixels of a cell's width the view paints no text in (grid line, margins).
    explicit CGridTextMeasure(int textPadding);
    ~CGridTextMeasure() override;

    int WrappedHeight(const QString &text, const SGridStyle &style, int width) override;
    int CharWidth() override;

private:
    struct SFont;
    SFont &FontOf(const SGridStyle &style);

    int m_textPadding;
    QHash<QString, std::shared_ptr<SFont>> m_fonts;
    // The font asked for last, which the next cell most often asks for again.
    SGridStyle m_lastFont;
    SFont *m_last = nullptr;
};
