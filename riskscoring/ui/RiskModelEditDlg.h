#pragma once

#include <memory>

#include "platform/grid/GridCore.h"
#include "riskscoring/RiskModelEditLayout.h"
#include "riskscoring/ui/RiskModelEditor.h"
#include "ui/HelpDialog.h"

class CRiskModel;
class CRiskModelGrid;
class QPushButton;

// The risk scoring system editor (616): one system as a form-like grid of its name and description,
// its display settings, a block per factor (title, level names, values, descriptions) and the risk
// levels with their thresholds. It changes texts and numbers, never the factors, the levels or the
// map. It edits a library file or the analysis's own copy; exec() ends with RESULT_SAVED or
// RESULT_CLOSED.
class CRiskModelEditDlg final : public CHelpDialog, private IGridListener
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 616;
    static constexpr int IDC_SAVE = RiskModelEditor::RESULT_SAVED;
    static constexpr int IDC_SAVE_AS = 1312;
    static constexpr int IDC_CLOSE = RiskModelEditor::RESULT_CLOSED;
    static constexpr int IDC_SPELLING = 1177;
    // The cell controls: texts and numbers, and the choices of the display settings.
    static constexpr int CONTROL_EDIT = 422;
    static constexpr int CONTROL_LIST = 429;

    explicit CRiskModelEditDlg(RiskModelEditor::Mode mode, QWidget *parent = nullptr);
    ~CRiskModelEditDlg() override;

    // A library edit: the dialog reads "<folder>/<name>.rmd" when it opens.
    void SetLibraryFile(const QString &libraryFolder, const QString &name);
    // The analysis's copy, edited in place on Save.
    void SetAnalysisModel(CRiskModel *model);

    // The library file's name; after a Save or Save As, the name the system was saved under.
    const QString &GetOpenedName() const { return m_openedName; }
    // Whether the system loaded (a library file that does not is not edited).
    bool IsSystemLoaded() const;
    CGridCore &Grid() { return m_grid; }

    void reject() override;

protected:
    void OnInitDialog() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void FillGrid();
    void FitColumns(int width);
    // The grid's texts over a copy of the system.
    std::unique_ptr<CRiskModel> EditedCopy();
    // Saves; false when the save was refused or failed (the dialog stays open).
    bool Save(bool keepOpened);
    void OnSave(bool keepOpened);
    void RunSpelling();

    void OnCellChanged(const QVariant &value, int col, int row, bool readFromCell) override;

    RiskModelEditor::Mode m_mode;
    QString m_libraryFolder;
    QString m_openedName;
    bool m_analysisCopy = false;
    CRiskModel *m_model = nullptr;
    std::unique_ptr<CRiskModel> m_libraryModel;
    SRiskModelEditLayout m_layout;
    int m_calculation = 0;
    int m_labelWidth = 0;
    int m_fittedWidth = -1; // the width the columns were last shared out for
    int m_spellingTimer = 0;
    CGridCore m_grid;
    CRiskModelGrid *m_view;
    QPushButton *m_save;
    QPushButton *m_saveAs;
    QPushButton *m_close;
    QPushButton *m_help;
    QPushButton *m_spelling;
};
