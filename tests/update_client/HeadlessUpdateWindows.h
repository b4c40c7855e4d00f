/*
 * Stands in for the update windows: it performs the download for real, answers an offer with
 * acceptOffer, and records what it was given so that a test can compare it afterwards.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/http/HttpDownload.h"
#include "update/ProductUpdater.h"

// The windows of a run without a display: the download runs to its end in the event loop.
class CHeadlessWindows final : public IProductUpdateWindows
{
public:
    SDownloadResult RunDownload(const SHttpDownloadRequest &request, const QString &title, bool compact) override
    {
        titles << title;
        requests << request;
        CHttpDownload download(request);
        download.Start();
        // Needs a running Qt application. After 20 seconds the expectation fails without leaving
        // the function, so a result is still returned and recorded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return download.IsFinished(); }, 20000));
        compacts << compact;
        return {
            download.Succeeded(), download.GetErrorCode(), download.GetErrorDetail(), download.GetErrorDescription()};
    }
    void ShowDownloadFailed(const QString &description) override { failures << description; }
    bool OfferUpdate(const SUpdateOffer &offer) override
    {
        // The offer is recorded whichever answer follows.
        offers << offer;
        return acceptOffer;
    }

    QStringList titles;
    QList<SHttpDownloadRequest> requests;
    QList<bool> compacts;
    QStringList failures;
    QList<SUpdateOffer> offers;
    bool acceptOffer = true;
};
