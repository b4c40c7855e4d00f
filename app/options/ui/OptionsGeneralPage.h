#pragma once

#include "app/options/ui/OptionsPage.h"

// General (157): the start-up dialogs and alerts, the set-up wizard at the next start, the file-size
// warning with its limits and the automatic save. Its initialisation gives the sheet its topic-help
// button.
class COptionsGeneralPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 157;
    static constexpr int IDC_REVIEW_WARNING = 1246;
    static constexpr int IDC_RISK_MODEL_WARNING = 1379;
    static constexpr int IDC_SUB_PROCESS_VIEW_ALERT = 1386;
    static constexpr int IDC_WELCOME = 1383;
    static constexpr int IDC_SPLASH = 1384;
    static constexpr int IDC_FORCE_FIRST_RUN = 1385;
    static constexpr int IDC_FILE_SIZE_WARNING = 1387;
    static constexpr int IDC_FILE_SIZE_MB = 1032;
    static constexpr int IDC_FILE_SIZE_MB_SPIN = 1388;
    static constexpr int IDC_FILE_SIZE_COUNT = 1031;
    static constexpr int IDC_FILE_SIZE_COUNT_SPIN = 1389;
    static constexpr int IDC_FILE_SIZE_MB_LABEL = 2049;
    static constexpr int IDC_FILE_SIZE_COUNT_LABEL = 2050;
    static constexpr int IDC_AUTO_SAVE = 1380;
    static constexpr int IDC_AUTO_SAVE_MINUTES = 1030;
    static constexpr int IDC_AUTO_SAVE_SPIN = 1382;
    static constexpr int IDC_AUTO_SAVE_PROMPT = 1381;

    explicit COptionsGeneralPage(SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;
};
