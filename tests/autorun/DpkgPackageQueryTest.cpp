/*
 * Checks how the two answers of a package query, a status line and a file list, are turned into
 * one installation state. Of the lines tried here, only ii followed by a tab and a version counts
 * as installed.
 */
#include <gtest/gtest.h>

#include "autorun/DpkgPackageQuery.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(DpkgPackageQuery, ReadsStatusVersionAndProgramFolder)
{
    const QString files = u"/.\n/usr\n/usr/bin\n/usr/bin/qlxautorun\n/usr/bin/quillestra\n/usr/share/quillestra\n"_s;
    const SPackageState installed = CDpkgPackageQuery::ParseAnswer(u"ii \t9.0.0\n"_s, files);
    EXPECT_TRUE(installed.installed);
    EXPECT_EQ(installed.version, u"9.0.0"_s);
    EXPECT_EQ(installed.location, u"/usr/bin"_s);

    // Installed, but the list names no program: the folder comes from elsewhere.
    EXPECT_EQ(CDpkgPackageQuery::ParseAnswer(u"ii \t9.0.0"_s, u"/usr/share/doc/quillestra\n"_s).location, QString());

    // Each line is parsed with the good file list from above, so a refusal can only come from the
    // line itself.
    const struct
    {
        const char *label;
        QString line;
    } notInstalled[] = {
        {"removed_with_config_left", u"rc \t9.0.0"_s},
        {"half_configured", u"iF \t9.0.0"_s},
        {"unpacked", u"iU \t9.0.0"_s},
        {"unknown_package", QString()},
        {"no_version_field", u"ii "_s},
    };
    for (const auto &c : notInstalled) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(CDpkgPackageQuery::ParseAnswer(c.line, files).installed);
    }
}
