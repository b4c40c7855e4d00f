#pragma once

#include "update/ProductUpdater.h"

class QWidget;

// The product updater's windows over the main window (or none): the download dialog, the failure
// report and the offer.
class CQtProductUpdateWindows final : public IProductUpdateWindows
{
public:
    explicit CQtProductUpdateWindows(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void SetParent(QWidget *parent) { m_parent = parent; }

    SDownloadResult RunDownload(const SHttpDownloadRequest &request, const QString &title, bool compact) override;
    void ShowDownloadFailed(const QString &description) override;
    bool OfferUpdate(const SUpdateOffer &offer) override;

private:
    QWidget *m_parent;
};
