#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "library/Industry.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "tests/support/InstallBuild.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_FORM = 12;

} // namespace

// An installation made with cmake --install holds the default library the set-up wizard copies from:
// every built-in risk scoring system, loadable and with its picture, the shipped checklists, the
// industries whose names all name files that are there, the Resources the library gets and the form
// the new-analysis wizard proposes by default.
TEST(InstalledLibrary, HoldsEverythingTheSetUpAndTheFormsName)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(InstallBuildInto(prefix.path()));
    const QDir program(prefix.filePath(u"share/quillestra"_s));

    CLibraryCatalog catalog;
    catalog.SetFolder(program.filePath(u"Library"_s));
    QStringList checklists, systems;
    CChecklistFileEntry checklist;
    for (int index = -1; catalog.GetNextChecklist(index, checklist);)
        checklists.append(checklist.name);
    CRiskSystemFileEntry system;
    for (int index = -1; catalog.GetNextRiskSystem(index, system);)
        systems.append(system.name);
    // Only the systems that load are listed: all fourteen do.
    EXPECT_EQ(systems.size(), 14) << systems.join(u", "_s).toStdString();
    EXPECT_EQ(QDir(catalog.GetFolder()).entryList({u"*.rmd"_s}, QDir::Files).size(), 14);
    // Each has its own picture beside it, which the risk scoring system view shows.
    for (const QString &name : systems) {
        const QString picture = GetRiskSystemPicturePath(name, catalog.GetFolder());
        EXPECT_FALSE(QImage(picture).isNull()) << name.toStdString() << ": " << picture.toStdString();
    }
    EXPECT_TRUE(checklists.contains(u"quillestra short list"_s)) << checklists.join(u", "_s).toStdString();
    EXPECT_TRUE(checklists.contains(u"Sample"_s)) << checklists.join(u", "_s).toStdString();

    const CIndustryTable table = CIndustryTable::Build(program.filePath(u"Library/IndustryCfg.ini"_s));
    int preselected = 0;
    // The rows after the nine built-in ones come from the file: each name there is a file shipped.
    ASSERT_GT(table.GetSize(), 9);
    for (int row = 0; row < table.GetSize(); ++row) {
        const CIndustry &industry = table.GetAt(row);
        preselected += industry.m_preselected ? 1 : 0;
        if (row < 9)
            continue;
        EXPECT_TRUE(checklists.contains(industry.m_defaultChecklist)) << industry.m_name.toStdString();
        EXPECT_TRUE(systems.contains(industry.m_defaultRiskSystem)) << industry.m_name.toStdString();
        for (const QString &name : industry.m_recommendedChecklists)
            EXPECT_TRUE(checklists.contains(name)) << industry.m_name.toStdString() << ": " << name.toStdString();
        for (const QString &name : industry.m_recommendedRiskSystems)
            EXPECT_TRUE(systems.contains(name)) << industry.m_name.toStdString() << ": " << name.toStdString();
    }
    // Taking the defaults needs an industry already checked.
    EXPECT_EQ(preselected, 1);
    // The built-in industries' usual defaults are there too.
    EXPECT_TRUE(systems.contains(u"ANSI B11.0 Two Factor"_s));
    EXPECT_TRUE(systems.contains(u"SEMI S10 (2015)"_s));

    EXPECT_TRUE(program.exists(u"Resources/Resources.ini"_s));
    const CScopedSettingsStore settings;
    const QString form = const_cast<CScopedSettingsStore &>(settings).Store().GetText(SETTING_DEFAULT_FORM);
    EXPECT_FALSE(form.isEmpty());
    EXPECT_TRUE(program.exists(u"Forms/"_s + form)) << form.toStdString();
}
