#pragma once

#include "altmethod/ui/AMBoundPane.h"

class CEmptyTextListCtrl;
class CHyperLink;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The Control System topic: which control systems carry the alternative method. Either the analyst
// checks control systems of this analysis's control-system assessment, each listed with its required
// category and levels, or says they are documented elsewhere and names the file. Each row of the list stands
// for one control system by its id. The list follows control systems made, renamed or deleted elsewhere.
class CAMControlSystemPane final : public CAMBoundPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25869;
    static constexpr int IDC_GUIDANCE_BLOCK = 1930;
    static constexpr int IDC_LIST = 1995;
    static constexpr int IDC_LOCATION_GROUP = 1998;
    static constexpr int IDC_NOTE = 1999;
    static constexpr int IDC_ATTACH_NOTE = 2000;
    static constexpr int IDC_BROWSE = 2001;
    static constexpr int IDC_IN_THIS_FILE = 2003;
    static constexpr int IDC_SEPARATE = 2004;
    static constexpr int IDC_FILE_LABEL = 2005;
    static constexpr int IDC_ATTACHMENT_LINK = 2006;
    static constexpr int IDC_CSA_LINK = 2007;
    static constexpr int IDC_LOCATION = 1969;
    static constexpr int IDC_ASSESSMENT_ATTACHED = 1947;

    explicit CAMControlSystemPane(CAltMethodPropertyPage &page);
    ~CAMControlSystemPane() override;

    void Refresh(int hint) override;
    void UpdateControlStates() override;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static void OnChangeNotify(unsigned mask, void *context);
    void FillList();
    void FitColumns();
    void OnLocationChosen(bool separate);
    void OnChecksToggled();
    void OnBrowse();

    CEmptyTextListCtrl *m_list;
    QRadioButton *m_inThisFile;
    QRadioButton *m_separate;
    CHyperLink *m_csaLink;
    QPushButton *m_browse;
    bool m_filling = false;
};
