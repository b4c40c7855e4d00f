/*
 * Checks the text and the read-only and locked marks of the menu items for the checklist and the
 * risk scoring system. The fixture fills a temporary library and writes the marks into its files;
 * each table row then stores a file name in setting 103 or 104 and compares the returned item. An
 * open analysis decides the item whatever the setting says. Otherwise the setting has to match
 * what is loaded or a file in the library, and no match gives std::nullopt.
 */
#include "app/LibraryMenuItems.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibrarySecurity.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below.
void PrintTo(const SLibraryMenuItem &item, std::ostream *os)
{
    *os << '"' << item.text.toStdString() << '"' << (item.locked ? " locked" : "")
        << (item.readOnly ? " read-only" : "");
}

namespace {

// A library of two checklists and one risk scoring system, Machinery.qvd loaded; Machinery is
// read-only, Robots and the risk scoring system locked.
class LibraryMenuItems : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_library.isValid());
        const QString fixture = QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd");
        // Both checklists are copies of one fixture, so only the file name and the security marks
        // tell them apart.
        for (const QString &name : {u"Machinery.qvd"_s, u"Robots.qvd"_s})
            ASSERT_TRUE(QFile::copy(fixture, m_library.filePath(name)));
        ASSERT_TRUE(CRiskModelList::SaveBuiltInToLibrary(m_library.filePath(u"Hazard Rating.rmd"_s)));
        const QString password = u"KEY"_s;
        ASSERT_TRUE(WriteLibraryFileSecurity(m_library.filePath(u"Machinery.qvd"_s), true, nullptr));
        ASSERT_TRUE(WriteLibraryFileSecurity(m_library.filePath(u"Robots.qvd"_s), true, &password));
        ASSERT_TRUE(WriteLibraryFileSecurity(m_library.filePath(u"Hazard Rating.rmd"_s), true, &password));
        SetText(103, u"Machinery.qvd"_s);
        ASSERT_TRUE(m_checklist.Load(3, m_library.filePath(u"Machinery.qvd"_s)));
        m_current.SetName(u"Machinery Risk"_s);
    }

    void SetText(int id, const QString &text) { m_settings.Store().SetValue(id, nullptr, &text); }

    CScopedSettingsStore m_settings;
    QTemporaryDir m_library;
    // Constructed while the folder is still empty, so the library rows pass only if files added
    // later are seen. m_library has to stay declared above, because its path is used here.
    CLibraryCatalog m_catalog{m_library.path()};
    CDynamicChecklist m_checklist;
    CRiskModel m_current;
};

} // namespace

TEST_F(LibraryMenuItems, ChecklistItemNamesTheActiveChecklistWithItsMarks)
{
    // An item lists its text, then read-only, then locked. MACHINERY.qvd matches the loaded
    // checklist regardless of case and still gives the text "Machinery".
    const struct
    {
        const char *label;
        bool analysisOpen;
        QString activeSetting;
        std::optional<SLibraryMenuItem> item;
    } cases[] = {
        {"analysis_open", true, u"Robots.qvd"_s, SLibraryMenuItem{u"Machinery"_s, true, false}},
        {"loaded_is_active", false, u"MACHINERY.qvd"_s, SLibraryMenuItem{u"Machinery"_s, true, false}},
        {"another_in_library", false, u"Robots.qvd"_s, SLibraryMenuItem{u"Robots"_s, true, true}},
        {"missing_keeps_text", false, u"Gone.qvd"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        SetText(103, c.activeSetting);
        EXPECT_EQ(ChecklistDisplayItem(c.analysisOpen, m_checklist, m_catalog), c.item);
    }
}

TEST_F(LibraryMenuItems, RiskSystemItemNamesTheSystemInUseWithItsMarks)
{
    CRiskModel analysisSystem;
    ASSERT_EQ(analysisSystem.LoadRmd(m_library.filePath(u"Hazard Rating.rmd"_s)), 1);
    // Name and lock now differ from the locked file, so the analysis_open row passes only with
    // values taken from this object.
    analysisSystem.SetName(u"Press Risk"_s);
    analysisSystem.SetLocked(false);
    analysisSystem.SetReadOnly(true);
    // Locked so that the unmarked row means something: "machinery risk.rmd" matches the name
    // "Machinery Risk" apart from case, yet the item takes the setting's spelling and shows no
    // marks.
    m_current.SetLocked(true);
    const struct
    {
        const char *label;
        const CRiskModelBase *analysisSystem;
        QString defaultSetting;
        std::optional<SLibraryMenuItem> item;
    } cases[] = {
        {"analysis_open", &analysisSystem, u"Hazard Rating.rmd"_s, SLibraryMenuItem{u"Press Risk"_s, true, false}},
        {"current_is_default_unmarked", nullptr, u"machinery risk.rmd"_s, SLibraryMenuItem{u"machinery risk"_s}},
        {"default_in_library", nullptr, u"Hazard Rating.rmd"_s, SLibraryMenuItem{u"Hazard Rating"_s, true, true}},
        {"missing_keeps_text", nullptr, u"Gone.rmd"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        SetText(104, c.defaultSetting);
        EXPECT_EQ(RiskSystemDisplayItem(c.analysisSystem, &m_current, m_catalog), c.item);
    }
}
