// The Assess and Reduce Risk page's side of the options: the fonts, colours and texts they set on the
// grid and the guide strip.

#include "assessment/AssessmentPage.h"

#include "assessment/GridFontSetting.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridView.h"
#include "ui/FontDlg.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The fonts of the grid and of the guide strip above it.
constexpr int SETTING_GRID_FONT = 44;
constexpr int SETTING_GUIDE_FONT = 45;

} // namespace

void CAssessmentPage::OnOptionsChanged()
{
    const SAssessGridSettings before = m_core.GetSettings();
    SAssessGridSettings now = SAssessGridSettings::Read(GetSettingsStore());
    // Widths the user set since the last build are the grid's until the next one saves them.
    now.storedWidths = before.storedWidths;
    if (ApplyGridFonts(true))
        FitColumnsToTitles();
    // Compared exactly: a text whose case alone changed shows as the user typed it.
    const bool textChanged = now.unspecifiedText != before.unspecifiedText;
    const bool colourChanged = now.normalColor != before.normalColor || now.readOnlyColor != before.readOnlyColor
        || now.incompleteColor != before.incompleteColor || now.filteredColor != before.filteredColor
        || now.activeColor != before.activeColor;
    m_core.SetSettings(now);
    if (!textChanged && !colourChanged) {
        m_core.ApplyColumnVisibility();
        return;
    }
    if (colourChanged)
        m_rebuildColumns = true;
    m_refill = true;
    if (Sheet().GetCurrentPageIndex() == 1 && isVisible())
        RefreshGrid(false, false);
}

bool CAssessmentPage::ApplyGridFonts(bool refit)
{
    CSettingsStore &store = GetSettingsStore();
    const auto apply = [refit](CGridCore &grid, const QString &setting, QString &inUse) {
        if (!inUse.isNull() && inUse.compare(setting, Qt::CaseInsensitive) == 0)
            return false;
        inUse = setting.isNull() ? u""_s : setting;
        const bool recording = grid.SetUndoRecording(false);
        grid.SetStandardStyle(
            WithFontSetting(grid.GetStandardStyle(), setting, LogFontHeightToPoints), GridStyleMode::Copy);
        grid.SetUndoRecording(recording);
        if (refit)
            grid.FitRowHeights();
        return true;
    };
    const bool gridChanged = apply(m_grid, store.GetText(SETTING_GRID_FONT), m_gridFontInUse);
    const bool guideChanged = apply(m_guide, store.GetText(SETTING_GUIDE_FONT), m_guideFontInUse);
    if (guideChanged && refit)
        FitGuideStripHeight();
    return gridChanged || guideChanged;
}

void CAssessmentPage::FitColumnsToTitles()
{
    m_core.FitColumnsToTitles([this](int col) { return m_gridView->TextWidth(0, col); },
        [this](int col) { return m_guideView->TextWidth(1, col); });
}

void CAssessmentPage::FitGuideStripHeight()
{
    // The strip's own titles stand in its first row: its header row takes no room.
    m_guide.SetRowHeight(0, 0);
    m_guideView->setFixedHeight(m_guide.GetRowHeight(1) + m_guide.GetRowHeight(2) + 2 * m_guideView->frameWidth());
}
