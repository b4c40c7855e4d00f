// The pictures of the product update client's windows: the download dialog in the middle of a
// transfer, the password question, the update dialogs, the please-wait windows of processing and of
// the start of an update, and the messages of a start that did not end or installed nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "scenes/MessageBoxScene.h"
#include "scenes/SceneRegistry.h"
#include "ui/ProgressDlg.h"
#include "update/StringIds.h"
#include "update/ui/HttpCredentialsDlg.h"
#include "update/ui/HttpDownloadDlg.h"
#include "update/ui/UpdateApplyDlg.h"
#include "update/ui/UpdateAvailableDlg.h"
#include "update/ui/UpdateConfirmDlg.h"
#include "update/ui/UpdateFailedDlg.h"
#include "update/ui/UpdateInfoDlg.h"
#include "update/ui/UpdateOptionsDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The length announced to the client, which must stay larger than what is sent before the picture
// is taken.
constexpr int PACKAGE_SIZE = 7340032;

// A server that sends the start of a package, then a little more each few milliseconds, so that the
// dialog shows a transfer under way with its rate and time left.
class CTricklingServer final : public QObject
{
public:
    CTricklingServer()
    {
        // Port 0 lets the system pick a free port, which Url reads back, so scenes do not depend
        // on a fixed one.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // readyRead can fire more than once for a connection. The property, unset and so
                // false at first, keeps the reply and its timer from being started twice.
                if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(PACKAGE_SIZE) + "\r\n\r\n");
                // The first 2936012 of the 7340032 bytes go out at once, so the progress is
                // already well under way in the picture.
                socket->write(QByteArray(PACKAGE_SIZE * 2 / 5, 'q'));
                // The timer belongs to the socket, so the trickle stops when the connection object
                // is destroyed.
                auto *timer = new QTimer(socket);
                // At most 6000 bytes every 10 ms, about 600000 a second. The remaining 4404020
                // bytes need some 7 seconds, far longer than the 1.6 seconds that RenderDownload
                // waits.
                connect(timer, &QTimer::timeout, socket, [socket] { socket->write(QByteArray(6000, 'q')); });
                timer->start(10);
            });
        });
    }
    QString Url() const
    {
        return u"http://127.0.0.1:%1/productupdates/quillestra/9.0/full/q920.dat"_s.arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
};

void Wait(int milliseconds)
{
    // A nested event loop keeps timers and sockets working during the wait. A plain sleep would
    // stop the server and the dialog too, since both run in this thread.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QImage RenderDownload()
{
    // Locals are destroyed in reverse order, so the dialog goes first, then the server, and the
    // folder with the target file last.
    QTemporaryDir folder;
    CTricklingServer server;
    SHttpDownloadRequest request;
    request.sourceUrl = server.Url();
    request.targetFile = folder.filePath(u"q920.dat"_s);
    request.connection = HttpConnectionType::Direct;
    CHttpDownloadDlg dialog(request, false);
    dialog.SetWindowTitleText(u"Downloading Product Update"_s);
    QImage picture;
    // Queued before exec and run by the dialog's own event loop, since exec does not return until
    // the dialog ends. Capturing by reference works because these locals outlive that loop.
    QTimer::singleShot(0, [&] {
        // The rate and the time left are first shown a second into the transfer.
        Wait(1600);
        picture = GrabWidget(dialog);
        // Ends exec after the picture is taken; the transfer is not meant to complete.
        dialog.reject();
    });
    dialog.exec();
    return picture;
}

SUpdateOffer SampleOffer()
{
    // The values are given by position, so their order must follow what SUpdateOffer expects.
    return {u"quillestra"_s,
        u"9.2.0"_s,
        u"9.1.1"_s,
        u"https://updates.tarrowmere.com/productupdates/info.html"_s,
        u"Reports print faster and keep group headings with their rows.\r\nThe assessment grid remembers its "
        "filter between sessions.\r\nNew checklists for packaging machinery."_s,
        {},
        7340032};
}

void RegisterUpdateScenes(CSceneRegistry &registry)
{
    registry.Add(u"update-download"_s, [](const SSceneContext &) { return RenderDownload(); });
    registry.Add(u"update-password"_s, [](const SSceneContext &) {
        CHttpCredentialsDlg dialog(HttpAuthKind::Proxy, u"proxy.intranet.example"_s, u"Company proxy"_s);
        dialog.SetUserName(u"jsmith"_s);
        return GrabWidget(dialog);
    });
    registry.Add(u"update-options"_s, [](const SSceneContext &) {
        // Declared before the dialog, so it is in place when the dialog reads its settings and is
        // destroyed only after it.
        CScopedSettingsStore settings;
        // Passing true stands for opening from the menu, which enables the Manual button.
        CUpdateOptionsDlg dialog(true);
        return GrabWidget(dialog);
    });
    registry.Add(u"update-available"_s, [](const SSceneContext &) {
        CUpdateAvailableDlg dialog(SampleOffer());
        return GrabWidget(dialog);
    });
    registry.Add(u"update-information"_s, [](const SSceneContext &) {
        // The 1 has to fit the versions, here installed 9.1.1 and package 9.2.0, because the
        // dialog does not compare them. It gives the form with Yes and No.
        CUpdateInfoDlg dialog(1, u"9.1.1"_s, u"9.2.0"_s);
        return GrabWidget(dialog);
    });
    registry.Add(u"update-apply"_s, [](const SSceneContext &) {
        CUpdateApplyDlg dialog;
        return GrabWidget(dialog);
    });
    registry.Add(u"update-failed"_s, [](const SSceneContext &) {
        CUpdateFailedDlg dialog(u"Error transferring https://updates.tarrowmere.com/productupdates/quillestra/9.0/"
                                "full/product.inf - server replied: Service Unavailable"_s);
        return GrabWidget(dialog);
    });
    registry.Add(u"update-processing"_s, [](const SSceneContext &) {
        CProgressDlg dialog(SProgressTitle(LoadResString(IDS_PROCESSING_UPDATE_TITLE)),
            SProgressMessage(LoadResString(IDS_PROCESSING_UPDATE_TEXT)));
        // No exec follows: the dialog is started, grabbed and then destroyed at the end of the
        // scope.
        dialog.Start();
        return GrabWidget(dialog);
    });
    registry.Add(u"update-starting"_s, [](const SSceneContext &) {
        CProgressDlg dialog(SProgressTitle(LoadResString(IDS_STARTING_UPDATE_TITLE)),
            SProgressMessage(LoadResString(IDS_STARTING_UPDATE_TEXT)));
        dialog.Start();
        return GrabWidget(dialog);
    });
    registry.Add(u"update-still-starting"_s, [](const SSceneContext &) {
        // The four values belong to the fields of this text, so a change to its fields needs a
        // matching change here.
        return RenderMessageBox(FillPrintfFields(LoadResString(IDS_UPDATE_STILL_STARTING),
                                    {u"quillestra"_s,
                                        u"48213"_s,
                                        u"pkexec"_s,
                                        u"/home/ana/.local/share/quillestra/Updates"_s}),
            PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    });
    registry.Add(u"update-not-installed"_s, [](const SSceneContext &) {
        // Filled from the inside out: the folder completes the reason, and the finished reason
        // becomes the one field of the message.
        return RenderMessageBox(FillPrintfFields(LoadResString(IDS_UPDATE_NOT_INSTALLED),
                                    {FillPrintfFields(LoadResString(IDS_REASON_NO_HAND_OVER),
                                        {u"/home/ana/.local/share/quillestra/Updates"_s})}),
            PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    });
    registry.Add(u"update-confirm"_s, [](const SSceneContext &) {
        CUpdateConfirmDlg dialog(u"quillestra"_s, u"9.1.2"_s);
        return GrabWidget(dialog);
    });
}

// Constructed during static initialisation, so no other code has to call the function by name. The
// unnamed namespace keeps both names apart from the same ones in the other scene file.
const CSceneRegistration registration(&RegisterUpdateScenes);

} // namespace
