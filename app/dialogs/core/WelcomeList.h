#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CRecentFileList;

// The rules of the welcome dialog: the recent files it offers (with the sample analyses when there are
// none), what its keys and its OK button choose, and when its size is remembered.
class CWelcomeList
{
public:
    struct SRow
    {
        QString name; // the file name
        QString location; // the folder; the whole entry when it has none
        QString path;
    };

    enum class OkOutcome
    {
        NewAnalysis,
        OpenPath,
        AskForRow, // message 726: open was chosen with no row selected
    };

    // The sample analyses ("*.qlx" files, not folders) in folder, in name order, at most maxCount.
    static QStringList FindSamples(const QString &folder, int maxCount);
    // The files the list offers: the recent files, or the samples when there is none. The samples are
    // only offered: a file becomes recent when the user opens it, so the recent list stays as it is.
    static QStringList OfferedPaths(const CRecentFileList &recent, const QString &samplesFolder);

    explicit CWelcomeList(const QStringList &recentPaths);

    const std::vector<SRow> &GetRows() const { return m_rows; }
    // Opening an existing analysis is offered only with rows to choose from.
    bool CanOpenExisting() const { return !m_rows.empty(); }
    // The row a digit key 1 to 8 selects; nothing for other keys, or a row the list does not have.
    std::optional<int> RowForKey(int key) const;
    OkOutcome OnOk(bool openExisting, int selectedRow) const;

private:
    std::vector<SRow> m_rows;
};

// The welcome dialog's size: restored from settings 60 and 61 when both are set, and written back only
// after the user resized the dialog.
class CWelcomeSize
{
public:
    static std::optional<QSize> LoadStored();

    void MarkInitialised() { m_initialised = true; }
    void OnResized()
    {
        if (m_initialised)
            m_resized = true;
    }
    // Writes the window's outer size when the user resized it.
    void Save(const QSize &outerSize) const;

private:
    bool m_initialised = false;
    bool m_resized = false;
};

// Setting 33: whether the welcome dialog is shown at start.
void SetWelcomeDialogOn(bool on);
