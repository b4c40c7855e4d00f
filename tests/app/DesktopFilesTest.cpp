#include <QDir>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/InstallBuild.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// The launcher passes the desktop's own checker.
TEST(DesktopFiles, LauncherIsValid)
{
    QProcess validate;
    validate.start(u"desktop-file-validate"_s, {QStringLiteral(QUILL_SOURCE_DIR "/app/desktop/quillestra.desktop")});
    ASSERT_TRUE(validate.waitForFinished(30000)) << "desktop-file-validate is missing: run scripts/install-deps.sh";
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
}

// Installed as the build installs it, the file type names analyses by their extension. This runs in a
// process of its own: the MIME database reads its folders once.
TEST(DesktopFiles, InstalledFileTypeNamesAnalyses)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(InstallBuildInto(prefix.path()));
    const QString share = prefix.filePath(u"share"_s);
    EXPECT_TRUE(QFile::exists(share + u"/applications/quillestra.desktop"_s));
    EXPECT_TRUE(QFile::exists(share + u"/icons/hicolor/48x48/apps/quillestra.png"_s));

    qputenv("XDG_DATA_DIRS", QFile::encodeName(share));
    qputenv("XDG_DATA_HOME", QFile::encodeName(prefix.filePath(u"home"_s)));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(u"Press line.qlx"_s, QMimeDatabase::MatchExtension);
    EXPECT_EQ(type.name(), u"application/x-quillestra-analysis"_s);
    EXPECT_EQ(type.comment(), u"Quillestra analysis"_s);
}
