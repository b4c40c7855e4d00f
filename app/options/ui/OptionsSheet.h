#pragma once

#include <functional>

#include "app/options/OptionsValues.h"
#include "ui/HelpPropertySheet.h"

// What the Options sheet needs of the program beyond the services in place (settings, spelling,
// risk scoring systems, the HTML opener).
struct SOptionsContext
{
    // No analysis is open: the factor names come from the library's default system.
    bool placeholderShown = true;
    // Called after OK has written the settings: the document auto-save starts over with them.
    std::function<void()> restartAutoSave;
};

// Tools > Options: nine pages over the user's persistent options. The settings are read before the
// sheet opens, the pages edit copies, and OK writes every one back (also those of pages never opened),
// applies the spelling options and restarts the auto-save timer; Cancel changes nothing.
class COptionsSheet final : public CHelpPropertySheet
{
    Q_OBJECT

public:
    static constexpr unsigned IDS_CAPTION = 189; // "Options"
    static constexpr int IDC_TOPIC_HELP = 1176;

    explicit COptionsSheet(QWidget *parent = nullptr);

    // Runs the sheet modally; IDOK (1) after everything was written, else IDCANCEL (2). The caller
    // announces the change (mask 1) on IDOK.
    int RunOptionsSheet(const SOptionsContext &context);

    // Reads the values and adds the pages without running the sheet (for pictures and tests).
    void BuildPages(const SOptionsContext &context);
    const SOptionsValues &GetValues() const { return m_values; }

    // The button beside OK that opens the active page's topic; created once, by the General page.
    void AddTopicHelpButton();

protected:
    // Every tab shows at once: the sheet is as wide as its nine tabs.
    void OnInitDialog() override;

private:
    SOptionsValues m_values;
};
