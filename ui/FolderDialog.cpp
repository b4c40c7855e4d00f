/*
 * Runs a modal folder picker on top of QFileDialog and reports the outcome as a return code plus a
 * stored path. DoModal builds the browser on its own stack and publishes it through m_browser and
 * m_status while it is open, so that the hooks and setters can reach it. The browser calls back
 * into its owner in two ways: a change of selection leads to OnSelChanged, and a refused name to
 * OnValidateFailed.
 */
#include "ui/FolderDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The browser: the toolkit's own folder dialog, which checks a typed name before it accepts it.
class CFolderBrowser : public QFileDialog
{
public:
    CFolderBrowser(CFolderDialog &owner, QWidget *parent, const QString &title)
        : QFileDialog(parent, title)
        , m_owner(owner)
    {
        setFileMode(QFileDialog::Directory);
        // The widget version of the dialog is required: the status line is placed in its grid
        // layout and accept reads its name field, and a native dialog offers neither.
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        const QString chosen = files.isEmpty() ? QString() : files.first();
        if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) {
            // The name field is found by the object name Qt gives it; without it the selected path
            // is reported instead.
            const auto *nameEdit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            m_owner.OnValidateFailed(nameEdit ? nameEdit->text() : chosen);
            return;
        }
        QFileDialog::accept();
    }

private:
    CFolderDialog &m_owner;
};

CFolderDialog::CFolderDialog(const QString &title, const QString &initialFolder, QWidget *parent, unsigned flags)
    : m_title(title)
    , m_initialFolder(initialFolder)
    , m_parent(parent)
    , m_flags(flags)
{
}

CFolderDialog::~CFolderDialog() = default;

int CFolderDialog::DoModal()
{
    CFolderBrowser browser(*this, m_parent, m_title);
    m_browser = &browser;
    if (m_flags & BIF_STATUSTEXT) {
        m_status = new QLabel(&browser);
        m_status->setObjectName(QStringLiteral("statusText"));
        m_status->setTextFormat(Qt::PlainText);
        if (auto *grid = qobject_cast<QGridLayout *>(browser.layout()))
            grid->addWidget(m_status, grid->rowCount(), 0, 1, grid->columnCount());
    }
    QObject::connect(
        &browser, &QFileDialog::currentChanged, &browser, [this](const QString &path) { OnSelChanged(path); });
    // Comes after the label and the connection, so that a preselection made here can already reach
    // the status line.
    OnInitialized();
    const bool accepted = browser.exec() == QDialog::Accepted;
    const QStringList files = browser.selectedFiles();
    // Both pointers lead to objects that end with this function; once they are null, SetSelection
    // and SetStatusText do nothing.
    m_browser = nullptr;
    m_status = nullptr;
    if (!accepted)
        return IDCANCEL;
    if (files.isEmpty() || !QFileInfo(files.first()).isDir())
        return -1;
    m_chosenFolder = QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath());
    return IDOK;
}

void CFolderDialog::SetSelection(const QString &path)
{
    if (!m_browser)
        return;
    const QFileInfo info(path);
    // For /a/b the browser opens /a and selects b inside it.
    m_browser->setDirectory(info.absolutePath());
    m_browser->selectFile(info.absoluteFilePath());
}

void CFolderDialog::SetStatusText(const QString &text)
{
    if (m_status)
        m_status->setText(text);
}

void CFolderDialog::OnInitialized()
{
    if (!m_initialFolder.isEmpty())
        SetSelection(m_initialFolder);
}

void CFolderDialog::OnSelChanged(const QString &path)
{
    if (!(m_flags & BIF_STATUSTEXT))
        return;
    const QFileInfo info(path);
    if (info.isDir())
        SetStatusText(QDir::toNativeSeparators(info.absoluteFilePath()));
}

int CFolderDialog::OnValidateFailed(const QString &)
{
    QApplication::beep();
    return 1;
}
