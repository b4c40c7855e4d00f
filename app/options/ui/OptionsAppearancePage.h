#pragma once

#include "app/options/ui/OptionsPage.h"
#include "ui/LogFont.h"

class CFontSample;

// Fonts (623): the fonts of the assessment grid and of its guide, each with a sample, a font dialog
// and a way back to the grid's standard font.
class COptionsAppearancePage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 623;
    static constexpr int IDC_GUIDE_SAMPLE = 1446;
    static constexpr int IDC_GUIDE_FONT = 1311;
    static constexpr int IDC_GUIDE_RESET = 1312;
    static constexpr int IDC_GRID_SAMPLE = 1445;
    static constexpr int IDC_GRID_FONT = 1310;
    static constexpr int IDC_GRID_RESET = 1314;
    // The guide's font dialog offers these sizes only.
    static constexpr int GUIDE_MIN_POINTS = 6;
    static constexpr int GUIDE_MAX_POINTS = 10;

    explicit COptionsAppearancePage(SOptionsValues &values, QWidget *parent = nullptr);

    // The grid's standard cell font at zoom 100, as a font description.
    static LOGFONT GridDefaultLogFont();

protected:
    void OnInitDialog() override;

private:
    struct SFontControls
    {
        int setting;
        CLogFont holder;
        CFontSample *sample = nullptr;
        int minPoints = -1;
        int maxPoints = -1;
    };

    void AddFont(const QString &title, SFontControls &font, const int (&ids)[3]);
    void ChooseFont(SFontControls &font);
    void ResetFont(SFontControls &font);

    SFontControls m_guide;
    SFontControls m_grid;
};
