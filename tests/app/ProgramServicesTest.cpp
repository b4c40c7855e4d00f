#include "app/ProgramServices.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SafetyRiskModels.h"
#include "core/settings/ScopedSettingsStore.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

// A new analysis takes the first control-system method whose built-in system the program ships; the
// records only see those systems through the provider the program's services install.
TEST(ProgramServices, NewAnalysesReachTheBuiltInSafetySystems)
{
    const CScopedSettingsStore settings;
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_TRUE(QDir(program.path()).mkpath(u"CSALibrary"_s));
    const QByteArray previousHome = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", QFile::encodeName(program.path()));

    // The library ships the 2015 system only: the older method's system is missing.
    CRiskModel iso2015;
    ASSERT_TRUE(LoadRiskModelResource(iso2015, 414, u"ISO 13849-1 (2015)"_s));
    ASSERT_EQ(iso2015.SaveRmd(program.filePath(u"CSALibrary/ISO 13849-1 (2015).rmd"_s)), 1);

    EXPECT_EQ(CProcessAnalysisInfo().GetControlSystemMethod(), 0);
    {
        CProgramServices services;
        EXPECT_EQ(CProcessAnalysisInfo().GetControlSystemMethod(), 1);
        EXPECT_EQ(GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(0, false), 1);
        EXPECT_EQ(GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(0, true), 0);
        EXPECT_EQ(GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(3, true), 1);
    }
    EXPECT_EQ(GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(1, true), 1);
    if (previousHome.isNull())
        qunsetenv("QUILLESTRA_HOME");
    else
        qputenv("QUILLESTRA_HOME", previousHome);
}
