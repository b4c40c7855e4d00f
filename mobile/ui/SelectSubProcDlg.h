#pragma once

#include "ui/HelpDialog.h"

class CAnalysisInfo;
class CQVInfo;
class QPushButton;
class QTreeWidget;

// "Select Sub-process": the companion takes one process per project, so exporting a process analysis
// first asks which of its sub-processes to export.
class CSelectSubProcDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25836;
    static constexpr int IDC_TREE = 1883;
    static constexpr int IDC_TEXT = 1884;

    explicit CSelectSubProcDlg(const CAnalysisInfo &analysis, QWidget *parent = nullptr);

    // The sub-process chosen with Select; null before and after Cancel.
    const CQVInfo *GetSubProcess() const { return m_chosen; }

    void accept() override;

private:
    const CQVInfo *SelectedSubProcess() const;
    void OnSelectionChanged();

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_select = nullptr;
    const CQVInfo *m_chosen = nullptr;
};

// Runs the dialog over parent; the chosen sub-process, null on Cancel.
const CQVInfo *SelectSubProcess(const CAnalysisInfo &analysis, QWidget *parent);
