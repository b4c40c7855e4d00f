/*
 * Checks which desktop entry FindProgramForType picks for a MIME type, by writing real desktop
 * entries and a mimeapps.list and comparing the id returned. The fixture lays out one
 * configuration folder and two application folders, and each test gets a new, empty set of them.
 * An empty string stands for no program found.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/shell/ProgramForFile.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A user's and a system's folders in a temporary folder, with the files a case writes into them.
class ProgramForType : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    SDesktopFolders Folders() const
    {
        // The user's applications come before the system's, and the order matters: an entry in the
        // first hides one of the same id in the second.
        return {{Path(u"config"_s)}, {Path(u"user/applications"_s), Path(u"system/applications"_s)}};
    }

    QString Path(const QString &relative) const { return m_root.filePath(relative); }

    void Write(const QString &relative, const QByteArray &content) const
    {
        const QString path = Path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Writes an entry that would count as a viewer. The extra lines follow in the same group, so
    // they can add a key such as Hidden=true.
    void App(const QString &relative, const QByteArray &mimeTypes, const QByteArray &extra = {}) const
    {
        Write(relative,
            "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nMimeType=" + mimeTypes + "\n" + extra);
    }

private:
    QTemporaryDir m_root;
};

} // namespace

TEST_F(ProgramForType, NothingDeclaresTheType)
{
    App(u"system/applications/editor.desktop"_s, "text/plain;");
    EXPECT_EQ(FindProgramForType(u"application/pdf"_s, Folders()), QString());
    EXPECT_EQ(FindProgramForType(QString(), Folders()), QString());
}

TEST_F(ProgramForType, AnApplicationThatDeclaresTheTypeOpensIt)
{
    App(u"system/applications/editor.desktop"_s, "text/plain;");
    App(u"system/applications/kde/reader.desktop"_s, "image/png;application/pdf;");
    // An entry in a subfolder has the folder in its id, joined by a dash: kde/reader.desktop
    // becomes kde-reader.desktop.
    EXPECT_EQ(FindProgramForType(u"application/pdf"_s, Folders()), u"kde-reader.desktop"_s);
}

TEST_F(ProgramForType, TheDefaultOfTheUsersListComesFirst)
{
    App(u"system/applications/a-reader.desktop"_s, "application/pdf;");
    App(u"system/applications/b-reader.desktop"_s, "application/pdf;");
    // The first default named has no entry and is passed over for the second. Choosing b-reader
    // over a-reader shows that the list decided, not the order of names.
    Write(u"config/mimeapps.list"_s, "[Default Applications]\napplication/pdf=missing.desktop;b-reader.desktop;\n");
    EXPECT_EQ(FindProgramForType(u"application/pdf"_s, Folders()), u"b-reader.desktop"_s);
}

TEST_F(ProgramForType, HiddenRemovedAndNonApplicationEntriesDoNotCount)
{
    App(u"system/applications/hidden.desktop"_s, "application/pdf;");
    // The user's copy of the same id hides the system's.
    App(u"user/applications/hidden.desktop"_s, "application/pdf;", "Hidden=true\n");
    App(u"system/applications/removed.desktop"_s, "application/pdf;");
    // The entry still declares the type; the user's list alone takes it away.
    Write(u"config/mimeapps.list"_s, "[Removed Associations]\napplication/pdf=removed.desktop;\n");
    Write(u"system/applications/link.desktop"_s, "[Desktop Entry]\nType=Link\nURL=x\nMimeType=application/pdf;\n");
    EXPECT_EQ(FindProgramForType(u"application/pdf"_s, Folders()), QString());

    // One usable entry added beside the rejected ones shows that the empty result came from them
    // and not from the folders.
    App(u"system/applications/shown.desktop"_s, "application/pdf;");
    EXPECT_EQ(FindProgramForType(u"application/pdf"_s, Folders()), u"shown.desktop"_s);
}

TEST_F(ProgramForType, AnAliasOfTheTypeCounts)
{
    // "application/x-pdf" is an older name of the PDF type.
    App(u"system/applications/old-reader.desktop"_s, "application/x-pdf;");
    EXPECT_EQ(FindProgramForType(u"application/pdf"_s, Folders()), u"old-reader.desktop"_s);
}
