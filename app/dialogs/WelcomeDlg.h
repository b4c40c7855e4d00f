#pragma once

#include <QSize>

#include <memory>

#include "app/FileNewFlow.h"
#include "app/dialogs/core/WelcomeList.h"
#include "ui/HelpDialog.h"
#include "ui/ImageList.h"

class CListCtrlEx;
class CRecentFileList;
class QCheckBox;
class QPushButton;
class QRadioButton;

// "Welcome to Quillestra": start a new analysis or open one of the recent files (the sample analyses
// when there are none yet). Digits 1 to 8 pick a recent file; the dialog remembers its size once the
// user has resized it.
class CWelcomeDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 146;
    static constexpr int IDC_NEW = 1061;
    static constexpr int IDC_OPEN = 1062;
    static constexpr int IDC_BROWSE = 1207;
    static constexpr int IDC_ALWAYS_SHOW = 1421;
    static constexpr int IDC_LIST = 1023;
    static constexpr int IDC_NEW_PICTURE = 1477;
    static constexpr int IDC_OPEN_PICTURE = 1478;

    // recent: the program's recent-file list; the samples of samplesFolder are offered while it is empty.
    CWelcomeDlg(const CRecentFileList &recent, const QString &samplesFolder, QWidget *parent = nullptr);
    ~CWelcomeDlg() override;

    // Runs the dialog and remembers whether it is to be shown at start.
    SWelcomeResult Run();

    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FillList();
    // The list is wide enough for a paragraph and tall enough for its first rows, in its own font.
    void FitListToRows();
    void SetOpenExisting(bool open);
    void SelectRow(int row);
    void OnAlwaysShowClicked(bool checked);
    void OnBrowse();
    bool OnKey(QKeyEvent *event);
    bool OnDisabledListClick(QMouseEvent *event);
    void UpdateListColours();

    const CRecentFileList &m_recent;
    QString m_samplesFolder;
    std::unique_ptr<CWelcomeList> m_list;
    CWelcomeSize m_size;
    CImageList m_images;
    CListCtrlEx *m_rows;
    QRadioButton *m_new;
    QRadioButton *m_open;
    QPushButton *m_browse;
    QCheckBox *m_alwaysShow;
    bool m_shown = false;
    bool m_openExisting = false;
    QString m_path;
};
