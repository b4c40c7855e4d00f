#pragma once

#include <QFont>
#include <QHash>

#include <array>
#include <memory>

#include "platform/grid/GridListener.h"

// The font a cell's texts are measured in: the style's face, size and weight over the application's.
QFont GridMeasureFont(const SGridStyle &style);

// Measures cell texts for the fitting of row heights with the real fonts, quickly: the width of each
// character of each font is measured once and kept, so wrapping a text costs a pass over its
// characters instead of a layout.
class CGridTextMeasure final : public IGridTextMeasure
{
public:
    CGridTextMeasure();
    ~CGridTextMeasure() override;

    int WrappedHeight(const QString &text, const SGridStyle &style, int width) override;
    int CharWidth() override;

private:
    struct SFontWidths;
    SFontWidths &WidthsOf(const SGridStyle &style);

    QHash<QString, std::shared_ptr<SFontWidths>> m_fonts;
    // The font asked for last, which the next cell most often asks for again.
    SGridStyle m_lastFont;
    SFontWidths *m_last = nullptr;
};
