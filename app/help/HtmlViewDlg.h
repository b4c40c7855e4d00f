#pragma once

#include "app/help/HtmlBrowserDlg.h"

constexpr unsigned IDD_HTML_VIEW = 25844;

// One page given by the caller, under the caller's caption.
class CHtmlViewDlg : public CHtmlBrowserDlg
{
    Q_OBJECT

public:
    explicit CHtmlViewDlg(QWidget *parent = nullptr);

    // Before the dialog runs: the caption, and the page (a file path).
    void SetTitle(const QString &title) { m_title = title; }
    void SetUrl(const QString &url) { m_url = url; }

protected:
    void OnInitDialog() override;

private:
    QString m_title;
    QString m_url;
};
