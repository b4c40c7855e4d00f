#include "app/ui/FrameDialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/ui/FrameStringIds.h"
#include "core/records/AppInfo.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

QString AboutVersionLine(bool withBuild)
{
    QString name, suffix, releaseTag, buildStamp;
    int major = 0, minor = 0, build = 0;
    GetAppInfo().GetVersionInfo(&name, &major, &minor, &build, &suffix, &releaseTag, &buildStamp);
    QString line = u"%1 %2.%3.%4 %5"_s.arg(name).arg(major).arg(minor).arg(build).arg(suffix);
    if (withBuild) {
        if (!releaseTag.isEmpty())
            line += u' ' + releaseTag;
        line += u" [ "_s + buildStamp + u" ]"_s;
    }
    return line;
}

bool CStandInFrameDialogs::ShowSplash(int, std::function<void()>)
{
    return false;
}

void CStandInFrameDialogs::FileNew(QWidget *parent)
{
    QMessageBox::information(parent, LoadResString(IDS_APP_TITLE_TEXT), LoadResString(IDS_FRAME_NEW_NOT_AVAILABLE));
}

IFrameDialogs::AutoSaveAnswer CStandInFrameDialogs::AskAutoSave(QWidget *parent, const QString &title, int)
{
    QMessageBox box(QMessageBox::Question,
        LoadResString(IDS_APP_TITLE_TEXT),
        LoadResString(IDS_FRAME_AUTO_SAVE_QUESTION).arg(title),
        QMessageBox::Save | QMessageBox::Cancel,
        parent);
    return box.exec() == QMessageBox::Save ? AutoSaveAnswer::Save : AutoSaveAnswer::Skip;
}

void CStandInFrameDialogs::ShowAbout(QWidget *parent, bool withBuild)
{
    QMessageBox box(QMessageBox::Information,
        LoadResString(IDS_APP_TITLE_TEXT),
        AboutVersionLine(withBuild),
        QMessageBox::Ok,
        parent);
    // The version line comes from the program's own record, but is shown as plain text all the same.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CStandInAttachmentOpener::Open(const QString &)
{
    QMessageBox::information(
        nullptr, LoadResString(IDS_APP_TITLE_TEXT), LoadResString(IDS_FRAME_OPEN_ATTACHMENT_NOT_AVAILABLE));
    return false;
}
