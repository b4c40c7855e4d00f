#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "ui/HelpPropertyPage.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
struct SOptionsValues;

// The base of the Options pages: each edits its share of the sheet's values, builds its controls
// with their control numbers, and keeps the controls that depend on a check box enabled only while
// that box is ticked.
class COptionsPage : public CHelpPropertyPage
{
public:
    COptionsPage(unsigned templateId, const QString &caption, SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;

    // A check box whose caption wraps to the page's width. A choice that only counts while the one above
    // it is ticked stands indented under it.
    QCheckBox *AddCheck(QBoxLayout *layout, int id, const QString &text, bool indented = false);
    // A label for buddy at the end of row; id 0 leaves it without a control number.
    QLabel *AddLabel(QHBoxLayout *row, const QString &text, QWidget *buddy, int id = 0);
    // A number field (editId) with its spin arrows (spinId) in range at the end of row.
    QLineEdit *AddNumber(QHBoxLayout *row, int editId, int spinId, int minimum, int maximum);
    // A drop list with its items, after its label.
    QComboBox *AddDropList(QBoxLayout *layout, int id, const QString &label, const QStringList &items);

    // followers are enabled exactly while check box checkId is ticked: at initialisation and at
    // every click of the box.
    void FollowCheck(int checkId, std::vector<int> followers);
    void UpdateEnabledStates();

    SOptionsValues &m_values;

private:
    struct SRule
    {
        int checkId;
        std::vector<int> followers;
    };
    std::vector<SRule> m_rules;
};
