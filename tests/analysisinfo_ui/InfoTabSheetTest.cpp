#include "analysisinfo/InfoTabSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "analysisinfo/InfoTabGeneral.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class InfoTabSheetTest : public testing::Test
{
protected:
    InfoTabSheetTest()
    {
        m_analysis.SetApplication(1);
        m_analysis.SetName(u"Press"_s);
        m_analysis.SetDescription(QString(300, u'd'));
    }

    // Runs the sheet; act is called once it shows.
    int Run(const std::function<void(CInfoTabSheet &)> &act)
    {
        CInfoTabSheet sheet;
        QTimer::singleShot(0, &sheet, [&sheet, &act] { act(sheet); });
        return sheet.EditAnalysisInformation(m_analysis);
    }

    CScopedSettingsStore m_settings;
    CProductAnalysisInfo m_analysis;
};

} // namespace

TEST_F(InfoTabSheetTest, OkIsEnabledOnlyWhileTheNameIsNotEmpty)
{
    const int result = Run([](CInfoTabSheet &sheet) {
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME);
        auto *ok = FindControl<QPushButton>(&sheet, IDC_SHEET_OK);
        if (!name || !ok) {
            ADD_FAILURE() << "no name edit or OK";
            return sheet.reject();
        }
        EXPECT_TRUE(ok->isEnabled());
        name->clear();
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(name, u"press"_s);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_NE(FindControl<QPushButton>(&sheet, CInfoTabSheet::IDC_HELP_BUTTON), nullptr);
        auto *product = FindControl<QRadioButton>(&sheet, CInfoTabGeneral::IDC_PRODUCT);
        EXPECT_TRUE(product && product->isChecked() && !product->isEnabled());
        ok->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_analysis.GetName(), u"press"_s);
    EXPECT_EQ(m_analysis.GetApplication(), 1) << "the application is never written back";
    EXPECT_EQ(m_analysis.GetDescription(), QString(300, u'd')) << "a longer stored text, untouched, stays";
}

TEST_F(InfoTabSheetTest, CancelChangesNothing)
{
    const int result = Run([](CInfoTabSheet &sheet) {
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME);
        if (name)
            QTest::keyClicks(name, u" 2"_s);
        sheet.reject();
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(m_analysis.GetName(), u"Press"_s);
}

TEST_F(InfoTabSheetTest, TypingStopsAtTheLimit)
{
    m_analysis.SetName(QString());
    Run([](CInfoTabSheet &sheet) {
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME);
        if (name)
            QTest::keyClicks(name, QString(260, u'n'));
        sheet.accept();
    });
    EXPECT_EQ(m_analysis.GetName().size(), 250);
}
