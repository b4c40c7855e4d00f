#include "platform/shell/DesktopProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

bool WriteFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return !executable || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// Which program the desktop would play a video with, asked of the desktop utilities that a PATH of
// stand-ins holds: xdg-mime answers only for the type of the file it is asked about, with the name of a
// desktop entry that the user's data folder holds, or not. Only an entry whose program is installed
// plays the video: one whose program was removed stays the default, and the opener then shows nothing.
TEST(DesktopProgram, AskedOfTheQueryToolBesideTheOpener)
{
    const struct
    {
        const char *name;
        const char *opener; // the folder of the stand-in xdg-open, none without
        const char *query; // the folder of the stand-in xdg-mime, none without
        QByteArray answer; // what xdg-mime prints for video/mp4
        int status; // its exit status
        DesktopProgram expected;
    } cases[] = {
        {"a program plays it", "bin", "bin", "org.example.Player.desktop\n", 0, DesktopProgram::Found},
        {"no program plays it", "bin", "bin", "", 0, DesktopProgram::None},
        {"the query fails", "bin", "bin", "", 4, DesktopProgram::Unknown},
        // An opener standing alone, or another desktop's, may choose its programs otherwise.
        {"no query beside the opener", "bin", "other", "", 0, DesktopProgram::Unknown},
        {"no opener", nullptr, "bin", "", 0, DesktopProgram::Unknown},
        {"the named program is not installed", "bin", "bin", "org.example.Gone.desktop\n", 0, DesktopProgram::None},
        {"its TryExec is not installed", "bin", "bin", "org.example.Tried.desktop\n", 0, DesktopProgram::None},
        {"the named entry is gone", "bin", "bin", "org.example.Missing.desktop\n", 0, DesktopProgram::None},
        {"the named entry is hidden", "bin", "bin", "org.example.Hidden.desktop\n", 0, DesktopProgram::None},
        {"a quoted absolute program, in a subfolder",
            "bin",
            "bin",
            "vendor-absolute.desktop\n",
            0,
            DesktopProgram::Found},
        {"a quoted absolute program that is gone", "bin", "bin", "vendor-moved.desktop\n", 0, DesktopProgram::None},
        {"an absolute program without the execute bit",
            "bin",
            "bin",
            "vendor-unexecutable.desktop\n",
            0,
            DesktopProgram::None},
    };
    const QByteArray previousPath = qgetenv("PATH");
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString video = root.filePath(u"Overview.mp4"_s);
        ASSERT_TRUE(WriteFile(video, QByteArray(64, '\0'), false));
        for (const char *folder : {"bin", "other", "My Player", "data/applications/vendor"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(folder)));
        if (c.opener) {
            ASSERT_TRUE(WriteFile(root.filePath(QString::fromLatin1(c.opener) + u"/xdg-open"_s), "#!/bin/sh\n", true));
        }
        const QByteArray query = "#!/bin/sh\n[ \"$1 $2 $3\" = 'query default video/mp4' ] && printf '%s' '" + c.answer
            + "'\nexit " + QByteArray::number(c.status) + "\n";
        ASSERT_TRUE(WriteFile(root.filePath(QString::fromLatin1(c.query) + u"/xdg-mime"_s), query, true));
        ASSERT_TRUE(WriteFile(root.filePath(u"bin/player"_s), "#!/bin/sh\n", true));
        const QByteArray absolute = QFile::encodeName(root.filePath(u"My Player/play"_s));
        ASSERT_TRUE(WriteFile(QString::fromUtf8(absolute), "#!/bin/sh\n", true));
        ASSERT_TRUE(WriteFile(QString::fromUtf8(absolute) + u"-unexecutable"_s, "#!/bin/sh\n", false));
        const std::pair<const char *, QByteArray> entries[] = {
            {"org.example.Player.desktop", "Exec=player %U\n"},
            {"org.example.Gone.desktop", "Exec=gone-player %U\n"},
            {"org.example.Tried.desktop", "TryExec=gone-player\nExec=player %U\n"},
            {"org.example.Hidden.desktop", "Hidden=true\nExec=player %U\n"},
            {"vendor/absolute.desktop", "Exec=\"" + absolute + "\" %f\n"},
            {"vendor/moved.desktop", "Exec=\"" + absolute + "-moved\" %f\n"},
            {"vendor/unexecutable.desktop", "Exec=\"" + absolute + "-unexecutable\" %f\n"},
        };
        for (const auto &[id, keys] : entries) {
            ASSERT_TRUE(WriteFile(root.filePath(u"data/applications/"_s + QString::fromLatin1(id)),
                "[Desktop Entry]\nType=Application\nName=Player\n" + keys,
                false));
        }
        qputenv(
            "PATH", QFile::encodeName(root.filePath(u"bin"_s)) + ':' + QFile::encodeName(root.filePath(u"other"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(u"data"_s)));
        EXPECT_EQ(FindDesktopProgram(video), c.expected);
    }
    qputenv("PATH", previousPath);
    if (previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousDataHome);
}
