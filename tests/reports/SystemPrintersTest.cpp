/*
 * Checks the lookup of the system's printers and how a report job settles on one. The fixture
 * installs its own provider and printer state for each test and puts the previous ones back
 * afterwards, so a job's printer check reads and changes only the test's state. Results hold on
 * machines with or without printers.
 */
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "reports/PrinterSetup.h"
#include "reports/ReportJob.h"
#include "reports/SystemPrinters.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The system's printers and a printer state of the test's own.
class SystemPrintersTest : public testing::Test
{
protected:
    SystemPrintersTest()
        : m_previousProvider(InstallPrinterProvider(&m_printers))
        , m_previousState(InstallPrinterState(&m_state))
    {
    }
    // Runs before the members are destroyed, so the installed pointers never outlive their
    // objects.
    ~SystemPrintersTest() override
    {
        InstallPrinterState(m_previousState);
        InstallPrinterProvider(m_previousProvider);
    }

    CSystemPrinters m_printers;
    CPrinterState m_state;

private:
    IPrinterProvider *m_previousProvider;
    CPrinterState *m_previousState;
};

CReportJob MakeJob()
{
    return CReportJob(0,
        std::make_unique<CReportFilter>(),
        std::make_unique<CReportSettings>(),
        std::make_unique<CReportOptions>(),
        0);
}

} // namespace

TEST_F(SystemPrintersTest, ThePdfPrinterIsAlwaysThereAndStandsInForAMissingDefault)
{
    EXPECT_TRUE(m_printers.PrinterExists(QString::fromUtf16(PDF_PRINTER_NAME)));
    EXPECT_FALSE(m_printers.PrinterExists(u"No such printer here"_s));
    const std::optional<CPrinterSetup> fallback = m_printers.GetDefaultPrinter();
    ASSERT_TRUE(fallback.has_value()) << "there is always a printer to print on";
    // Where the system has a default printer that one may be returned, so the PDF fallback is
    // checked only without it.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_TRUE(IsPdfPrinter(*fallback));
    }
}

TEST_F(SystemPrintersTest, APrinterTheUserChoseIsKeptWhateverTheDefault)
{
    CPrinterSetup chosen;
    chosen.name = QString::fromUtf16(PDF_PRINTER_NAME);
    chosen.outputFile = u"/tmp/chosen.pdf"_s;
    chosen.paperSize = 5;
    chosen.orientation = 2;
    m_state.printer = chosen;
    CReportJob job = MakeJob();
    ASSERT_TRUE(job.CheckPrinter());
    ASSERT_TRUE(m_state.printer.has_value());
    // The whole setup must survive, including output file, paper size and orientation.
    EXPECT_EQ(*m_state.printer, chosen);

    m_state.printer->name = u"No such printer here"_s;
    ASSERT_TRUE(job.CheckPrinter());
    // The replacement depends on the machine, so only the change of name is checked.
    EXPECT_NE(m_state.printer->name, u"No such printer here"_s) << "a printer that has gone is replaced";
}
