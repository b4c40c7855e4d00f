#pragma once

#include "library/LibraryCopy.h"
#include "library/LibrarySecurity.h"
#include "ui/HelpDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Target ... Already Exists" (360): the copy engine found a file of the item's name in the target
// folder. Shows both files side by side and asks whether to replace the target, copy under another
// name or skip the item, optionally for every further conflict of the copy. Replacing a locked target
// asks for its password or a confirmation first; Cancel (confirmed) stops the whole copy.
class CTargetExistsDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 360;
    static constexpr int IDC_EXISTS_TEXT = 1598;
    static constexpr int IDC_SOURCE_LOCATION = 1600;
    static constexpr int IDC_SOURCE_SIZE = 1593;
    static constexpr int IDC_SOURCE_STATUS = 1599;
    static constexpr int IDC_SOURCE_TIME = 1594;
    static constexpr int IDC_SOURCE_SIZE_LABEL = 1780;
    static constexpr int IDC_TARGET_LOCATION = 1595;
    static constexpr int IDC_TARGET_SIZE = 1596;
    static constexpr int IDC_TARGET_STATUS = 1601;
    static constexpr int IDC_TARGET_TIME = 1597;
    static constexpr int IDC_TARGET_SIZE_LABEL = 1781;
    static constexpr int IDC_REPLACE = 1153;
    static constexpr int IDC_OTHER_NAME = 1154;
    static constexpr int IDC_NEW_NAME = 1030;
    static constexpr int IDC_BROWSE = 1207;
    static constexpr int IDC_SKIP = 1155;
    static constexpr int IDC_USE_FOR_ALL = 1554;

    CTargetExistsDlg(const STargetExistsQuestion &question, QWidget *parent = nullptr);

    // The answer as the copy engine takes it; cancelled after Cancel.
    STargetExistsAnswer GetAnswer() const;

    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void UpdateControls();
    void OnBrowse();
    bool ConfirmReplacingLockedTarget();
    int Answer() const;

    STargetExistsQuestion m_question;
    QString m_sourcePath;
    QString m_targetPath;
    SLibraryFileSecurity m_sourceSecurity;
    SLibraryFileSecurity m_targetSecurity;
    bool m_confirmLocked;

    QRadioButton *m_replace;
    QRadioButton *m_otherName;
    QRadioButton *m_skip;
    QLineEdit *m_newName;
    QPushButton *m_browse;
    QCheckBox *m_useForAll;
    QPushButton *m_ok;
};
