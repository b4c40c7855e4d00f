/*
 * Replays the stored corpus through the fuzz entries as ordinary GoogleTest cases, without
 * libFuzzer. kTargets pairs a corpus folder with its entry, the suite is instantiated once per
 * pair, and the test feeds the entry the files of that folder one after another. A broken rule
 * aborts the process inside the entry, so the inputs and targets still to come in that run are not
 * reached.
 */
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/fuzz/AnalysisFuzzEntry.h"
#include "tests/fuzz/AssessPasteFuzzEntry.h"
#include "tests/fuzz/ChecklistFuzzEntry.h"
#include "tests/fuzz/CodePageFuzzEntry.h"
#include "tests/fuzz/CompoundFuzzEntry.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/LibraryConfigFuzzEntry.h"
#include "tests/fuzz/MobileFuzzEntry.h"
#include "tests/fuzz/MobileXmlFuzzEntry.h"
#include "tests/fuzz/PasswordFuzzEntry.h"
#include "tests/fuzz/PasteFuzzEntry.h"
#include "tests/fuzz/ProfileFuzzEntry.h"
#include "tests/fuzz/ResourcesFuzzEntry.h"
#include "tests/fuzz/RiskModelFuzzEntry.h"
#include "tests/fuzz/VersionFuzzEntry.h"
#include "tests/fuzz/ZipFuzzEntry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct FuzzTarget
{
    const char *name; // its corpus folder
    bool (*entry)(const char *data, std::size_t size);
};
// GoogleTest finds this by argument-dependent lookup and prints the target by name instead of
// dumping the bytes of the struct.
void PrintTo(const FuzzTarget &target, std::ostream *os)
{
    *os << target.name;
}

// The name is both the corpus folder and the suffix of the test's name, so it must be unique and
// keep to the letters and digits GoogleTest accepts there.
const FuzzTarget kTargets[] = {
    {"analysis", FuzzAnalysisFile},
    {"codepage", FuzzCodePageText},
    {"compound", FuzzCompoundFile},
    {"gridpaste", FuzzAssessmentPaste},
    {"libconfig", FuzzLibraryConfigFiles},
    {"mobile", FuzzMobilePackage},
    {"mobilexml", FuzzMobileProject},
    {"password", FuzzStoredPassword},
    {"paste", FuzzPastedItem},
    {"profile", FuzzProfileFile},
    {"resources", FuzzResourcesFile},
    {"qvd", FuzzChecklistFile},
    {"rmd", FuzzRiskModelFile},
    {"version", FuzzVersionRecords},
    {"zip", FuzzZipArchive},
};

class CorpusReplay : public testing::TestWithParam<FuzzTarget>
{
protected:
    void SetUp() override { SilenceReaderWarnings(); }
    // Filter rules are global to the process: the empty set ends the silencing for tests that run
    // later.
    void TearDown() override { QLoggingCategory::setFilterRules({}); }
};

// Every input goes through its target's entry, whose own checks end the process on a broken rule.
// Seeds (names starting with "seed-") are valid inputs and must be read as such, so that the fuzzer
// starts from the readers' deep paths.
TEST_P(CorpusReplay, EveryInputIsReadOrRefused)
{
    const QDir corpus(QStringLiteral(QUILL_FUZZ_CORPUS_DIR) + u'/' + QLatin1StringView(GetParam().name));
    const QStringList names = corpus.entryList(QDir::Files);
    // A missing folder also lists as empty, so a mistyped name fails here instead of passing with
    // nothing replayed.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const bool accepted = GetParam().entry(bytes.constData(), std::size_t(bytes.size()));
        if (name.startsWith(u"seed-")) {
            EXPECT_TRUE(accepted);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CorpusReplay, testing::ValuesIn(kTargets), [](const auto &info) { return std::string(info.param.name); });

} // namespace
