/*
 * Saves recent file lists through the store and checks both the numbered text values left in the
 * registry and the list that loads back from them.
 */
#include <gtest/gtest.h>

#include "core/document/RecentFileStore.h"
#include "core/settings/Registry.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(RecentFileStore, KeepsTheListInTheFrameworkSection)
{
    CScopedSettingsStore settings;
    CRecentFileStore store;
    store.SaveRecentFiles({u"/a.qlx"_s, u"/b.qlx"_s, u"/c.qlx"_s});
    // The second list is shorter, so this save has to remove File3 as well as overwrite File1 and
    // File2.
    store.SaveRecentFiles({u"/c.qlx"_s, u"/a.qlx"_s});
    const QString key = u"Software\\Tarrowmere\\quillestra\\9.0\\Recent File List"_s;
    EXPECT_EQ(settings.Registry().ReadText(RegistryRoot::CurrentUser, key, u"File1"_s), u"/c.qlx"_s);
    EXPECT_EQ(settings.Registry().ReadText(RegistryRoot::CurrentUser, key, u"File3"_s), std::nullopt);

    CRecentFileList list;
    list.Load(&store);
    EXPECT_EQ(list.GetPaths(), (QStringList{u"/c.qlx"_s, u"/a.qlx"_s}));
}
