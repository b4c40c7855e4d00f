#pragma once

#include <QList>
#include <QWidget>

#include "ui/DropButtonEdit.h"

class QCheckBox;
class QPushButton;

// The drop-down of the check combo: one check box per choice in columns, "Clear" and "Select All"
// below them. Dialogs fill it and read the checked choices through it.
class CCheckComboList : public QWidget
{
    Q_OBJECT

public:
    explicit CCheckComboList(QWidget *parent = nullptr);

    int AddItem(const QString &text);
    int GetItemCount() const { return int(m_items.size()); }
    QString GetItemText(int index) const;
    bool IsItemChecked(int index) const;
    void SetItemChecked(int index, bool checked);
    int GetCheckedCount() const;
    // The indices of the checked items in ascending order, at most max of them.
    QList<int> GetCheckedItems(int max) const;
    // With a negative index, unchecks every item and shows {All}; any other index does nothing.
    void ClearAll(int index);
    void SelectAll();

    // The text the field shows for the current choice.
    QString GetDisplayText() const { return m_displayText; }
    // Column count and edges of the last layout.
    QList<int> GetColumnEdges() const { return m_columnX; }

Q_SIGNALS:
    void displayTextChanged(const QString &text);
    // Escape pressed on one of the list's controls.
    void escapePressed();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Compose();
    void LayOut();
    QWidget *ControlById(int id) const;

    QList<QCheckBox *> m_items;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clear = nullptr;
    QString m_displayText;
    QList<int> m_columnX;
    int m_columnWidth = 0;
    int m_charWidth = 0;
    int m_lineHeight = 0;
};

// A multiple-choice field: the checked choices shown as one text in braces, {All} when none is
// checked, picked in a list of check boxes dropped below it.
class CCheckCombo : public CDropButtonEdit
{
    Q_OBJECT

public:
    explicit CCheckCombo(QWidget *parent = nullptr, unsigned style = 0);

    CCheckComboList *GetList() const { return m_list; }

protected:
    void DropDown() override;
    void OnEditKillFocus() override;
    QPixmap GetButtonPixmap() const override;

private:
    CCheckComboList *m_list = nullptr;
};
