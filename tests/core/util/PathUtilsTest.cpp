/*
 * Checks the path helpers on plain strings, through tables of input and expected result; no test
 * creates a file. Unix paths, drive paths and network paths are mixed, since the helpers accept
 * both slashes and backslashes. Helpers that change their argument in place get a copy of the
 * table entry, which is const.
 */
#include "core/util/PathUtils.h"

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// A separator is added only if the path doesn't end in one, so "/data" and "/data/" give the same
// result. An empty path is refused and stays empty, rather than turning the name into "/f.txt".
TEST(PathUtils, AppendPathComponent)
{
    struct Case
    {
        QString path, name;
        bool appended;
        QString result;
    } const cases[] = {
        {u"/data"_s, u"f.txt"_s, true, u"/data/f.txt"_s},
        {u"/data/"_s, u"f.txt"_s, true, u"/data/f.txt"_s},
        {u"/"_s, u"tmp"_s, true, u"/tmp"_s},
        {u""_s, u"f.txt"_s, false, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString path = c.path;
        EXPECT_EQ(AppendPathComponent(path, c.name), c.appended);
        EXPECT_EQ(path, c.result);
    }
}

TEST(PathUtils, RemoveTrailingSlash)
{
    // Just one separator is removed per call: "/data//" becomes "/data/". The lone "/" is kept,
    // but "C:\" does lose its backslash.
    const std::pair<QString, QString> cases[] = {
        {u"/data/"_s, u"/data"_s},
        {u"/data//"_s, u"/data/"_s},
        {u"C:\\dir\\"_s, u"C:\\dir"_s},
        {u"C:\\"_s, u"C:"_s},
        {u"/data"_s, u"/data"_s},
        {u"/"_s, u"/"_s},
        {u""_s, u""_s},
    };
    for (const auto &[path, expected] : cases) {
        QString p = path;
        RemoveTrailingSlash(p);
        EXPECT_EQ(p, expected) << path.toStdString();
    }
}

// A root includes the separator after it if the path has one, and a plain file name is its own
// root. In all rows isRoot is true exactly where path and root are equal. A double backslash marks
// a network path even in the middle, a double slash only at the start.
TEST(PathUtils, RootsAndNetworkPaths)
{
    struct Case
    {
        QString path, root;
        bool unc, isRoot;
    } const cases[] = {
        {u"\\\\srv\\share\\dir\\f.txt"_s, u"\\\\srv\\share\\"_s, true, false},
        {u"\\\\srv\\share"_s, u"\\\\srv\\share"_s, true, true},
        {u"\\\\srv"_s, u"\\\\srv"_s, true, true},
        {u"//srv/share/dir"_s, u"//srv/share/"_s, true, false},
        {u"\\\\srv/share\\dir"_s, u"\\\\srv/share\\"_s, true, false},
        {u"C:\\dir"_s, u"C:\\"_s, false, false},
        {u"c:\\"_s, u"c:\\"_s, false, true},
        {u"/home/user"_s, u"/"_s, false, false},
        {u"/"_s, u"/"_s, false, true},
        {u"report.txt"_s, u"report.txt"_s, false, true},
        {u"/home/user//notes.txt"_s, u"/"_s, false, false},
        {u"C:\\dir\\\\f"_s, u"C:\\"_s, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(GetPathRoot(c.path), c.root);
        EXPECT_EQ(IsUncPath(c.path), c.unc);
        EXPECT_EQ(IsPathRoot(c.path), c.isRoot);
    }
}

// The folder comes first and the path under test second. Case and a trailing slash don't matter,
// but the match must end at a separator, so "/Data" doesn't contain "/Database". An empty string
// on either side gives false.
TEST(PathUtils, IsSameOrSubFolder)
{
    struct Case
    {
        QString folder, path;
        bool result;
    } const cases[] = {
        {u"/Data/"_s, u"/data/sub"_s, true},
        {u"/Data"_s, u"/Database"_s, false},
        {u"/Data"_s, u"/data/"_s, true},
        {u"/Data/sub"_s, u"/Data"_s, false},
        {u"/"_s, u"/home"_s, true},
        {u""_s, u"/home"_s, false},
        {u"/home"_s, u""_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.folder + u" | "_s + c.path).toStdString());
        EXPECT_EQ(IsSameOrSubFolder(c.folder, c.path), c.result);
    }
}
