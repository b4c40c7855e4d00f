#pragma once

#include <QPointer>

#include "library/LibraryCopy.h"

class CLibraryProgressDlg;
class QLabel;
class QProgressBar;
class QWidget;

// The copy engine's window: progress goes to the caller's progress dialog or controls (wizard panes),
// or to a progress dialog of its own shown while the caller's window is disabled; an existing target
// is asked about with the target-exists dialog.
class CLibraryCopyUi final : public ILibraryCopyUi
{
public:
    // Progress in a dialog of the engine's own, over owner (disabled meanwhile).
    explicit CLibraryCopyUi(QWidget *owner);
    // Progress in the caller's controls (any may be null).
    CLibraryCopyUi(QWidget *owner, QLabel *title, QLabel *message, QProgressBar *bar);
    ~CLibraryCopyUi() override;
    CLibraryCopyUi(const CLibraryCopyUi &) = delete;
    CLibraryCopyUi &operator=(const CLibraryCopyUi &) = delete;

    void Begin() override;
    void SetTitle(const QString &title) override;
    void SetMessage(const QString &message) override;
    void SetRange(int count) override;
    void SetPosition(int position) override;
    void Pause(int ms) override;
    bool IsOwnWindow() const override { return m_ownWindow; }
    void End() override;
    STargetExistsAnswer AskTargetExists(const STargetExistsQuestion &question) override;

private:
    QWidget *m_owner;
    bool m_ownWindow;
    QPointer<CLibraryProgressDlg> m_dialog;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_message;
    QPointer<QProgressBar> m_bar;
};

// The engine's entry points for windows: copies the named checklists and risk scoring systems
// from one folder to another, with progress in a dialog of the engine's own over owner.
unsigned CopyLibraryItemsWithDialog(const QString &source,
    int sourceLocation,
    const QString &target,
    int targetLocation,
    const QStringList &checklists,
    const QStringList &riskSystems,
    int options,
    QWidget *owner);
