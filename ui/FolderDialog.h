#pragma once

#include <QString>

class QWidget;
class QFileDialog;
class QLabel;

// Picks a folder in a folder browser: the initial folder preselected, an optional status line with
// the full path of the current selection, and a beep when the user types a name that is no folder.
class CFolderDialog
{
public:
    // Flags: a status line with the selected path; validate what the user types.
    static constexpr unsigned BIF_STATUSTEXT = 0x0004;
    static constexpr unsigned BIF_VALIDATE = 0x0020;
    // What DoModal returns.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    CFolderDialog(const QString &title, const QString &initialFolder, QWidget *parent, unsigned flags = 0);
    virtual ~CFolderDialog();

    // IDOK with GetFolderPath filled, IDCANCEL when the user cancelled, -1 when the choice is no
    // folder of the file system.
    int DoModal();
    QString GetFolderPath() const { return m_chosenFolder; }

    // While the browser is open.
    void SetSelection(const QString &path);
    void SetStatusText(const QString &text);

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(const QString &path);
    // The typed name is no folder: beeps; the browser stays open.
    virtual int OnValidateFailed(const QString &typedName);

private:
    friend class CFolderBrowser;

    QString m_title;
    QString m_initialFolder;
    QString m_chosenFolder;
    QWidget *m_parent;
    unsigned m_flags;
    QFileDialog *m_browser = nullptr;
    QLabel *m_status = nullptr;
};
