/*
 * Runs each of the updater's windows as a modal dialog that lives only for the call, and turns its
 * outcome into plain values.
 */
#include "update/ui/QtProductUpdateWindows.h"

#include "update/ui/HttpDownloadDlg.h"
#include "update/ui/UpdateAvailableDlg.h"
#include "update/ui/UpdateFailedDlg.h"

IProductUpdateWindows::SDownloadResult CQtProductUpdateWindows::RunDownload(
    const SHttpDownloadRequest &request, const QString &title, bool compact)
{
    CHttpDownloadDlg dialog(request, compact, m_parent);
    dialog.SetWindowTitleText(title);
    dialog.exec();
    // The dialog owns the download, so the result is copied out before both are destroyed on
    // return.
    return {dialog.Succeeded(), dialog.GetErrorCode(), dialog.GetErrorDetail(), dialog.GetErrorDescription()};
}

void CQtProductUpdateWindows::ShowDownloadFailed(const QString &description)
{
    CUpdateFailedDlg dialog(description, m_parent);
    dialog.exec();
}

bool CQtProductUpdateWindows::OfferUpdate(const SUpdateOffer &offer)
{
    CUpdateAvailableDlg dialog(offer, m_parent);
    // Any done code other than IDOK counts as declining.
    return dialog.exec() == CUpdateAvailableDlg::IDOK;
}
