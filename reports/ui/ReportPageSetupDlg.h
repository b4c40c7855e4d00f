#pragma once

#include <optional>

#include "reports/PageSetupRules.h"
#include "reports/PrinterSetup.h"
#include "ui/HelpDialog.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// Page setup of the reports: paper size and source, orientation with "Use Report Default" (every
// report in its own orientation), and margins, which turn with the page.
class CReportPageSetupDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 1154;
    static constexpr int IDC_SIZE = 1137;
    static constexpr int IDC_SOURCE = 1138;
    static constexpr int IDC_USE_DEFAULT = 1154;
    static constexpr int IDC_PORTRAIT = 1056;
    static constexpr int IDC_LANDSCAPE = 1057;
    static constexpr int IDC_LEFT = 1155;
    static constexpr int IDC_TOP = 1156;
    static constexpr int IDC_RIGHT = 1157;
    static constexpr int IDC_BOTTOM = 1158;
    static constexpr int IDC_PRINTER = 1026;
    static constexpr int IDC_PRINTER_NAME = 1081;

    // printer: the application's, none while no printer was chosen (the default printer is then
    // taken); margins in thousandths of an inch, left, top, right, bottom.
    CReportPageSetupDlg(bool useReportDefault,
        int reportOrientation,
        std::optional<CPrinterSetup> printer,
        std::array<int, 4> margins,
        QWidget *parent = nullptr);

    bool GetUseReportDefault() const { return m_state.useReportDefault; }
    const std::optional<CPrinterSetup> &GetPrinter() const { return m_printer; }
    const std::array<int, 4> &GetMargins() const { return m_state.margins; }
    const SPageSetupState &GetState() const { return m_state; }

    void accept() override;

private:
    void ShowState();
    void ReadMargins();
    void OnOrientation(int orientation);
    void OnUseReportDefault(bool on);
    void OnPrinter();
    void FillPaper();

    SPageSetupState m_state;
    std::optional<CPrinterSetup> m_printer;
    QComboBox *m_size = nullptr;
    QComboBox *m_source = nullptr;
    QCheckBox *m_useDefault = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QDoubleSpinBox *m_margins[4] = {}; // left, top, right, bottom
    QLabel *m_printerName = nullptr;
    bool m_showing = false;
};
