/*
 * Gives each library test its own folder, settings and files. The constructor points the settings
 * at the temporary folder, the helpers read and write there, and the destructor drops the active
 * checklist before the folder is removed.
 */
#include "tests/library/LibraryTestSupport.h"

#include <QFile>

#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"

using namespace Qt::Literals::StringLiterals;

LibraryTest::LibraryTest()
{
    const QString folder = m_folder.path();
    m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
    // Must follow the new path, so that the library folder is taken from it.
    ReloadLibraryFolder();
}

LibraryTest::~LibraryTest()
{
    DiscardActiveChecklist();
}

QString LibraryTest::CopyFixture(const QString &fixture, const QString &name) const
{
    const QString target = m_folder.filePath(name.isEmpty() ? fixture : name);
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/library/") + fixture, target)) << fixture.toStdString();
    // The copy takes over the fixture's permissions, which may be read-only.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void LibraryTest::WriteFile(const QString &name, const QByteArray &lines) const
{
    QFile file(m_folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines);
}

QByteArray LibraryTest::ReadFile(const QString &name) const
{
    QFile file(m_folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LibraryTest::SetActiveChecklist(const QString &name)
{
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &name);
}

QString LibraryTest::LoadProtectedChecklist(const QString *password)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    // The protection is written before loading, so the loaded checklist reflects it.
    EXPECT_TRUE(WriteLibraryFileSecurity(path, true, password));
    SetActiveChecklist(u"current.qvd"_s);
    GetActiveChecklist().Load(3);
    return path;
}

QByteArray Crlf(const char *text)
{
    QByteArray bytes(text);
    // Expects bare "\n" in the text; an existing "\r\n" would become "\r\r\n".
    bytes.replace("\n", "\r\n");
    return bytes;
}
