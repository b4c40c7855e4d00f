// "make run" on a fresh clone: its private home names what the first-run set-up's defaults would, so
// the first window the program shows is the sample's.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The top-level windows the X server shows, and their titles.
class CShownWindows
{
public:
    CShownWindows()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~CShownWindows() { xcb_disconnect(m_connection); }
    CShownWindows(const CShownWindows &) = delete;
    CShownWindows &operator=(const CShownWindows &) = delete;

    bool IsConnected() const { return xcb_connection_has_error(m_connection) == 0; }

    std::map<xcb_window_t, QString> Titles() const
    {
        std::map<xcb_window_t, QString> titles;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr), &free);
        if (!tree)
            return titles;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
                xcb_get_window_attributes_reply(
                    m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr),
                &free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            titles[children[i]] = Title(children[i]);
        }
        return titles;
    }

private:
    QString Title(xcb_window_t window) const
    {
        const xcb_atom_t utf8 = Atom("UTF8_STRING");
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> name(
            xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, Atom("_NET_WM_NAME"), utf8, 0, 1024), nullptr),
            &free);
        if (!name || xcb_get_property_value_length(name.get()) == 0)
            return QString();
        return QString::fromUtf8(
            static_cast<const char *>(xcb_get_property_value(name.get())), xcb_get_property_value_length(name.get()));
    }

    xcb_atom_t Atom(const char *name) const
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr),
            &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t *m_connection;
};

// The command ends with the test, whatever it started.
struct SProcessGroup
{
    QProcess process;
    ~SProcessGroup()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(5000)) {
            ::kill(-pid_t(process.processId()), SIGKILL);
            process.waitForFinished();
        }
    }
};

// The environment of "make run" in a home of the test's own: nothing of the developer's settings,
// library or build/run folder, and temporary files in the home's "tmp".
QProcessEnvironment OwnHomeEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"MAKEFLAGS",
             "MFLAGS",
             "MAKELEVEL",
             "XDG_CONFIG_HOME",
             "XDG_DATA_HOME",
             "XDG_CACHE_HOME",
             "QUILLESTRA_RUNTIME_DIR",
             "QUILLESTRA_HOME",
             "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"LC_ALL"_s, u"C"_s);
    environment.insert(u"TMPDIR"_s, home.filePath(u"tmp"_s));
    // A machine where the package is installed: its settings hold the installation's identifier.
    environment.insert(u"XDG_CONFIG_DIRS"_s, QStringLiteral(QUILL_INSTALLED_MACHINE_SETTINGS));
    return environment;
}

// Starts "make run" on a copy of the sample in home, as a process group of its own; the copy's path.
// The program is already built: "-o build" keeps make from building (and installing packages).
QString StartMakeRun(SProcessGroup &run, const QTemporaryDir &home)
{
    // A copy of the sample: the program's lock file, which the ended program leaves, goes with the home.
    const QString samplePath = home.filePath(u"sample.qlx"_s);
    if (!QDir(home.path()).mkpath(u"tmp"_s)
        || !QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/resources/samples/sample.qlx"), samplePath))
        return QString();
    run.process.setProcessEnvironment(OwnHomeEnvironment(home));
    run.process.setProcessChannelMode(QProcess::ForwardedChannels);
    run.process.setChildProcessModifier([] { ::setsid(); });
    run.process.start(u"make"_s,
        {u"-C"_s,
            QString::fromUtf8(QUILL_SOURCE_DIR),
            u"-o"_s,
            u"build"_s,
            u"run"_s,
            u"BUILD_DIR="_s + QString::fromUtf8(QUILL_BUILD_DIR),
            u"RUN_HOME="_s + home.filePath(u"run"_s),
            u"SAMPLE="_s + samplePath});
    return run.process.waitForStarted() ? samplePath : QString();
}

// The first shown window whose title contains text, waited for up to timeout ms while the program runs.
xcb_window_t WaitForWindow(const CShownWindows &windows, const QString &text, const QProcess &program, int timeout)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeout && program.state() == QProcess::Running) {
        for (const auto &[window, title] : windows.Titles()) {
            if (title.contains(text))
                return window;
        }
        QThread::msleep(20);
    }
    return XCB_WINDOW_NONE;
}

// Runs xdotool, which types on the server's keyboard as a user would (XTEST); false when it fails.
bool Xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, arguments);
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// Gives window the keyboard focus, as a click on it would, and then presses keys there, or types text.
bool PressKeys(xcb_window_t window, const QStringList &keys)
{
    return Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(window)})
        && Xdotool(QStringList{u"key"_s, u"--delay"_s, u"50"_s} + keys);
}
bool TypeText(xcb_window_t window, const QString &text)
{
    return Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(window)})
        && Xdotool({u"type"_s, u"--delay"_s, u"20"_s, text});
}

QStringList ComparisonFolders(const QTemporaryDir &home)
{
    return QDir(home.filePath(u"tmp"_s)).entryList({u"qlx-*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The first window of a fresh start is the sample's main window: no notice about the default risk
// scoring system, or any other message, comes before it, also where the package is installed.
TEST(MakeRun, FirstStartOpensTheSampleWithoutANotice)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"xcb"_s || qEnvironmentVariable("DISPLAY").isEmpty())
        GTEST_SKIP() << "runs on a virtual X server of its own (makerun.*.xvfb)";
    CShownWindows windows;
    ASSERT_TRUE(windows.IsConnected());
    ASSERT_TRUE(windows.Titles().empty()) << "the server shows nothing yet";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    SProcessGroup run;
    ASSERT_FALSE(StartMakeRun(run, home).isEmpty());

    // Every title each shown window had until the sample's window shows.
    std::map<xcb_window_t, QStringList> seen;
    xcb_window_t sample = XCB_WINDOW_NONE;
    QElapsedTimer waited;
    waited.start();
    while (sample == XCB_WINDOW_NONE && waited.elapsed() < 45000 && run.process.state() == QProcess::Running) {
        for (const auto &[window, title] : windows.Titles()) {
            if (title.isEmpty())
                continue;
            if (!seen[window].contains(title))
                seen[window] << title;
            if (title.contains(u"sample.qlx"_s))
                sample = window;
        }
        if (sample == XCB_WINDOW_NONE)
            QThread::msleep(20);
    }
    QStringList shown;
    for (const auto &[window, titles] : seen)
        shown << titles.join(u" > "_s);
    ASSERT_NE(sample, XCB_WINDOW_NONE) << "the sample's window did not show within 45 s; shown: "
                                       << shown.join(u" | "_s).toStdString();
    // Besides the main window, which shows the sample once read, only the checklist's loading box.
    for (const auto &[window, titles] : seen) {
        if (window != sample) {
            EXPECT_EQ(titles, QStringList{u"Loading Active Dynamic Checklist"_s}) << shown.join(u" | "_s).toStdString();
        }
    }
    // The private home was not taken for a new installation of the machine's package: it took no copy
    // of the machine's identifier.
    QFile settings(home.filePath(u"run/config/Tarrowmere/quillestra.conf"_s));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("UserInstallId")) << settings.fileName().toStdString();
}

// File > Exit, reached by its keys, ends the program while a comparison is open, and the comparison's
// texts go with it.
TEST(MakeRun, ExitWithAComparisonOpenEndsTheProgramAndDeletesItsTexts)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"xcb"_s || qEnvironmentVariable("DISPLAY").isEmpty())
        GTEST_SKIP() << "runs on a virtual X server of its own (makerun.*.xvfb)";
    ASSERT_TRUE(Xdotool({u"version"_s})) << "xdotool is not installed; scripts/install-deps.sh installs it";
    CShownWindows windows;
    ASSERT_TRUE(windows.IsConnected());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString other = home.filePath(u"other.qlx"_s);
    SProcessGroup run;
    ASSERT_FALSE(StartMakeRun(run, home).isEmpty());
    ASSERT_TRUE(QFile::copy(home.filePath(u"sample.qlx"_s), other));

    const xcb_window_t main = WaitForWindow(windows, u"sample.qlx - Quillestra"_s, run.process, 45000);
    ASSERT_NE(main, XCB_WINDOW_NONE) << "the sample's window did not show";
    // Tools > Compare Versions..., the other file named in the file dialog.
    ASSERT_TRUE(PressKeys(main, {u"alt+o"_s, u"v"_s}));
    const xcb_window_t dialog = WaitForWindow(windows, u"Select file to compare"_s, run.process, 20000);
    ASSERT_NE(dialog, XCB_WINDOW_NONE) << "Tools > Compare Versions... showed no file dialog";
    ASSERT_TRUE(TypeText(dialog, other));
    ASSERT_TRUE(PressKeys(dialog, {u"Return"_s}));
    ASSERT_NE(WaitForWindow(windows, u"File Comparison"_s, run.process, 45000), XCB_WINDOW_NONE)
        << "the comparison did not show";
    ASSERT_EQ(ComparisonFolders(home).size(), 1) << "the comparison's texts are not in the temporary folder";

    // File > Exit in the main window, the comparison still open over it.
    ASSERT_TRUE(PressKeys(main, {u"alt+f"_s, u"x"_s}));
    EXPECT_TRUE(run.process.waitForFinished(30000)) << "the program kept running after File > Exit";
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_EQ(ComparisonFolders(home), QStringList()) << "the comparison's texts were left behind";
}

} // namespace
