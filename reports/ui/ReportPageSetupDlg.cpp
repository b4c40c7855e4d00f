/*
 * Edits a page set-up on the dialog's own copies, which the caller reads back through the getters.
 * The constructor derives m_state with StartPageSetup(), builds the controls and fills them with
 * ShowState(). After that a click on an orientation control runs ReadMargins(), then a rule
 * function on m_state, then ShowState(). The order matters: typed margins live only in the spin
 * boxes until ReadMargins() fetches them, and ShowState() would overwrite them. accept() collects
 * the margins and the paper choice.
 */
#include "reports/ui/ReportPageSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "reports/ui/ReportPrinterDialog.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The papers the report templates are made for, by their Windows paper code.
constexpr std::pair<int, const char16_t *> kPapers[] = {
    {1, u"Letter"},
    {5, u"Legal"},
    {9, u"A4"},
    {8, u"A3"},
};

// Trays by the Windows bin code the printer set-up keeps; 0 lets the printer choose.
constexpr std::pair<int, const char16_t *> kSources[] = {
    {0, u"Automatically Select"},
    {1, u"Upper Tray"},
    {2, u"Lower Tray"},
    {4, u"Manual Feed"},
};

// Margins are stored as whole thousandths of an inch and shown in inches: 750 appears as 0.750.
constexpr double THOUSANDTHS = 1000.0;

} // namespace

CReportPageSetupDlg::CReportPageSetupDlg(bool useReportDefault,
    int reportOrientation,
    std::optional<CPrinterSetup> printer,
    std::array<int, 4> margins,
    QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_printer(std::move(printer))
{
    setObjectName(u"ReportPageSetupDlg"_s);
    setWindowTitle(u"Page Setup"_s);
    // Opening on the report's orientation needs a printer to write it into: the default one.
    if (!m_printer)
        m_printer = GetPrinterProvider().GetDefaultPrinter();
    // Runs after the fallback to the default printer, whose orientation is one of the inputs.
    // Without any printer 1 is passed instead.
    m_state = StartPageSetup(useReportDefault, reportOrientation, m_printer ? m_printer->orientation : 1, margins);
    // Written back so that the printer set-up and m_state start with the same orientation.
    if (m_printer)
        m_printer->orientation = m_state.orientation;

    auto *paper = new QGroupBox(u"Paper"_s, this);
    m_size = new QComboBox(paper);
    SetControlId(m_size, IDC_SIZE);
    m_source = new QComboBox(paper);
    SetControlId(m_source, IDC_SOURCE);
    auto *paperLayout = new QFormLayout(paper);
    paperLayout->addRow(u"Si&ze:"_s, m_size);
    paperLayout->addRow(u"&Source:"_s, m_source);
    // Reads m_printer to select the entries, so the printer has to be settled by now.
    FillPaper();

    auto *orientation = new QGroupBox(u"Orientation"_s, this);
    m_useDefault = new QCheckBox(u"Use Report &Default"_s, orientation);
    SetControlId(m_useDefault, IDC_USE_DEFAULT);
    m_portrait = new QRadioButton(u"P&ortrait"_s, orientation);
    SetControlId(m_portrait, IDC_PORTRAIT);
    m_landscape = new QRadioButton(u"L&andscape"_s, orientation);
    SetControlId(m_landscape, IDC_LANDSCAPE);
    auto *orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(m_useDefault);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    orientationLayout->addStretch(1);
    // clicked is used rather than toggled because setChecked() does not emit it: ShowState() can
    // set these buttons without running the handlers again.
    connect(m_portrait, &QRadioButton::clicked, this, [this] { OnOrientation(SPageSetupState::PORTRAIT); });
    connect(m_landscape, &QRadioButton::clicked, this, [this] { OnOrientation(SPageSetupState::LANDSCAPE); });
    connect(m_useDefault, &QCheckBox::clicked, this, &CReportPageSetupDlg::OnUseReportDefault);

    auto *marginBox = new QGroupBox(u"Margins (inches)"_s, this);
    auto *marginLayout = new QGridLayout(marginBox);
    const std::tuple<int, const char16_t *, int, int> marginControls[] = {{IDC_LEFT, u"&Left:", 0, 0},
        {IDC_TOP, u"&Top:", 1, 0},
        {IDC_RIGHT, u"&Right:", 0, 2},
        {IDC_BOTTOM, u"&Bottom:", 1, 2}};
    for (size_t k = 0; k < 4; ++k) {
        const auto &[id, text, row, column] = marginControls[k];
        auto *spin = new QDoubleSpinBox(marginBox);
        SetControlId(spin, id);
        // Three decimals match the stored thousandths, so a margin within the range survives being
        // shown and read back unchanged.
        spin->setDecimals(3);
        spin->setRange(0, 10);
        spin->setSingleStep(0.125);
        auto *label = new QLabel(QString::fromUtf16(text), marginBox);
        label->setBuddy(spin);
        marginLayout->addWidget(label, row, column);
        marginLayout->addWidget(spin, row, column + 1);
        // k follows the order left, top, right, bottom, the same as in m_state.margins;
        // ShowState() and ReadMargins() pair the two arrays by index.
        m_margins[k] = spin;
    }

    m_printerName = new QLabel(this);
    SetControlId(m_printerName, IDC_PRINTER_NAME);
    m_printerName->setTextFormat(Qt::PlainText);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *printerButton = buttons->addButton(u"&Printer..."_s, QDialogButtonBox::ActionRole);
    SetControlId(printerButton, IDC_PRINTER);
    connect(printerButton, &QPushButton::clicked, this, &CReportPageSetupDlg::OnPrinter);
    connect(buttons, &QDialogButtonBox::accepted, this, &CReportPageSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *middle = new QHBoxLayout;
    middle->addWidget(orientation);
    middle->addWidget(marginBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paper);
    layout->addLayout(middle);
    layout->addWidget(m_printerName);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it touches the controls made above, down to the printer name.
    ShowState();
}

void CReportPageSetupDlg::FillPaper()
{
    // Each entry carries its code as item data. Lookups go by code and not by position, so the
    // tables can be reordered, but the first entry is also the fallback below.
    for (const auto &[code, name] : kPapers)
        m_size->addItem(QString::fromUtf16(name), code);
    for (const auto &[code, name] : kSources)
        m_source->addItem(QString::fromUtf16(name), code);
    if (m_printer) {
        // findData() returns -1 for a code that is not in the list; std::max turns that into the
        // first entry, so paper code 11 selects Letter.
        m_size->setCurrentIndex(std::max(0, m_size->findData(m_printer->paperSize)));
        m_source->setCurrentIndex(std::max(0, m_source->findData(m_printer->paperSource)));
    }
}

void CReportPageSetupDlg::ShowState()
{
    m_showing = true;
    m_useDefault->setChecked(m_state.useReportDefault);
    m_portrait->setChecked(m_state.orientation == SPageSetupState::PORTRAIT);
    m_landscape->setChecked(m_state.orientation == SPageSetupState::LANDSCAPE);
    // While the rules do not let the user choose, the buttons still show the orientation in force
    // but are disabled.
    m_portrait->setEnabled(OrientationChoosable(m_state));
    m_landscape->setEnabled(OrientationChoosable(m_state));
    for (size_t k = 0; k < 4; ++k)
        m_margins[k]->setValue(m_state.margins[k] / THOUSANDTHS);
    m_printerName->setText(u"Printer: %1"_s.arg(m_printer ? m_printer->name : u"(none)"_s));
    m_showing = false;
}

void CReportPageSetupDlg::ReadMargins()
{
    // Rounds to the nearest whole number, because the product may fall just below it and a plain
    // cast would lose a thousandth. 0.125 becomes 125.
    for (size_t k = 0; k < 4; ++k)
        m_state.margins[k] = int(std::lround(m_margins[k]->value() * THOUSANDTHS));
}

void CReportPageSetupDlg::OnOrientation(int orientation)
{
    // Fetches what was typed since the last refresh, so that the rule works on the current
    // margins.
    ReadMargins();
    ChooseOrientation(m_state, orientation);
    ShowState();
}

void CReportPageSetupDlg::OnUseReportDefault(bool on)
{
    ReadMargins();
    SetUseReportDefault(m_state, on);
    ShowState();
}

void CReportPageSetupDlg::OnPrinter()
{
    // Works on a copy that starts with the orientation now shown, so cancelling the printer dialog
    // leaves m_printer untouched.
    CPrinterSetup setup = m_printer.value_or(CPrinterSetup{});
    setup.orientation = m_state.orientation;
    if (GetReportPrinterDialog().Choose(this, setup)) {
        m_printer = setup;
        ReadMargins();
        // The orientation picked with the printer counts only where the user may choose one;
        // otherwise m_state keeps its own.
        if (OrientationChoosable(m_state))
            ChooseOrientation(m_state, setup.orientation);
        ShowState();
    }
}

void CReportPageSetupDlg::accept()
{
    ReadMargins();
    // The combo boxes are read only here, and their item data are the codes set in FillPaper().
    // The orientation comes from m_state, which overrides whatever the printer dialog left in
    // m_printer.
    if (m_printer) {
        m_printer->orientation = m_state.orientation;
        m_printer->paperSize = m_size->currentData().toInt();
        m_printer->paperSource = m_source->currentData().toInt();
    }
    CHelpDialog::accept();
}
