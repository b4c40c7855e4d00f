#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "update/PackageIndex.h"
#include "update/PackageSignature.h"
#include "update/UpdaterIni.h"

// The key pair this test program signs with; the programs under test get its public half.
const SPackageKeyPair &TestKeyPair();

// A program or file of the build the tests use: where the environment variable of that name says (a
// copy that a plain user can reach, when the tests run once more as one), else where it was built.
QString BuiltFile(const char *variable, const char *builtPath);
#define QUILL_BUILT_FILE(name) BuiltFile(#name, name)

// Sets an environment variable of this process, which the programs it starts inherit, for its lifetime;
// a null value unsets it.
class CScopedVariable final
{
public:
    CScopedVariable(const char *name, const QByteArray &value);
    ~CScopedVariable();
    CScopedVariable(const CScopedVariable &) = delete;
    CScopedVariable &operator=(const CScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// The plain user a test run as root stands for (nobody).
constexpr uint kPlainUser = 65534;

// A private installation in a temporary folder: "install" holds the two updater programs and a
// stand-in main program that records the user it runs as in "marker/restarted"; the library, updates,
// temporary, settings and lock-file folders are the installation's own. Run as root, the test stands
// for an update started through pkexec by a plain user: the library and the updates folder are that
// user's, and the temporary folder is shared as /tmp is (sticky, everybody's to write).
class UpdaterProcessTest : public testing::Test
{
protected:
    UpdaterProcessTest();

    QString Path(const QString &relative) const { return m_root.filePath(relative); }
    QString InstallPath(const QString &name) const { return Path(QStringLiteral("install/") + name); }
    static QByteArray ReadBytes(const QString &path);
    static void WriteBytes(const QString &path, const QByteArray &bytes);

    // A zip archive of index and entries (entry name → bytes) in the temporary folder, handed over as
    // the main program does: Updater.ini names it, with its signature (made with secretKey, the test
    // key when empty) and digest.
    SUpdaterIni HandOver(
        const SPackageIndex &index, const std::map<QString, QByteArray> &entries, const QByteArray &secretKey = {});
    // An index for the product with one file per name, all installed into target.
    static SPackageIndex Index(const QStringList &names, const QString &target = QStringLiteral("[InstallDir]"));
    void WriteIni(const SUpdaterIni &ini);

    struct SRun
    {
        int exitCode = -1000;
        QStringList shown; // what the scripted windows recorded
    };
    // Runs a program of the installation (or the one at an absolute path) to its end. answers: the file questions'
    // answers in order; fileSizeLimit: files the program writes stop growing there, as on a full disk.
    SRun Run(
        const QString &program, const QStringList &arguments, const QString &answers = {}, qint64 fileSizeLimit = 0);

    // From now on, run as root, Run starts the programs as the plain user a root run stands for, whose
    // own installation this is (the installation and the folders the programs write are given to that
    // user), instead of as root for that user through pkexec. A plain user's run is that already.
    void RunAsTheUser();

    // Gives path to the user who asks for the update, as the main program made it: the test's own user,
    // or the plain user a root run stands for.
    static void GiveToUser(const QString &path);
    // Gives path to another user still (when the test runs as root).
    static void GiveToOther(const QString &path);
    static constexpr uint kOtherUser = 65533;
    // Makes folder, and what it holds, someone else's that the user who asks for the update cannot
    // change: as root, another user's, which the user may enter and read when readable is set, else not;
    // as a plain user (who cannot give files away), their own but without the rights to change it
    // (without the right to enter it either when readable is not set). LetIn gives the test its rights
    // back, to look at what is left.
    static void ShutOut(const QString &folder, bool readable);
    static void LetIn(const QString &folder);

    // The uid the restarted program reports: the test's own, or a plain user's when the test runs as
    // root (the programs never start it as root).
    static uint ExpectedRestartUser();

    QTemporaryDir m_root;

private:
    bool m_asTheUser = false;
};
