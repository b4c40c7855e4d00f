#pragma once

#include <QString>

#include "ui/HelpDialog.h"

class CResourcesConfig;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Resources Menu" (386): the Resources menu's groups and their documents as a tree, edited in place
// and written to Resources.ini at OK. F5 reads the file again, dropping what was not saved.
class CResourcesDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 386;
    static constexpr int IDC_TREE = 1787;
    static constexpr int IDC_ADD_GROUP = 1788;
    static constexpr int IDC_ADD_ITEM = 1789;
    static constexpr int IDC_ADD_ITEMS = 1790;
    static constexpr int IDC_DELETE = 1791;
    static constexpr int IDC_MOVE_UP = 1792;
    static constexpr int IDC_MOVE_DOWN = 1793;
    static constexpr int IDC_EXPLORER = 1800;
    static constexpr int IDC_TITLE_LABEL = 1650;
    static constexpr int IDC_TITLE = 1796;
    static constexpr int IDC_TITLE_NOTE = 1798;
    static constexpr int IDC_DOCUMENT_LABEL = 1797;
    static constexpr int IDC_DOCUMENT = 1795;
    static constexpr int IDC_BROWSE = 1207;
    static constexpr int IDC_DOCUMENT_NOTE = 1799;
    static constexpr int IDC_OK = 1801;

    explicit CResourcesDlg(CResourcesConfig &config, QWidget *parent = nullptr);

    void LoadTree();
    void accept() override;

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateControls();
    bool ValidateCurrent(bool messages);
    void OnSelectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    // The selection left previous, whose values do not pass: it is selected again and the user asked.
    void OnLeftInvalidNode(QTreeWidgetItem *previous, QTreeWidgetItem *current);
    void OnTitleEdited(const QString &text);
    void OnAddGroup();
    void OnAddItem();
    void OnAddItems();
    void OnDelete();
    void OnMove(int step);
    void OnBrowse();
    void OnExplorer();
    void StoreTree();
    int CountItems() const;
    bool RefuseItems(int adding);
    // Where new items go: the selected item's group after it, or the end of the selected group.
    std::pair<QTreeWidgetItem *, QTreeWidgetItem *> InsertionPoint() const;

    CResourcesConfig &m_config;
    QTreeWidget *m_tree;
    QPushButton *m_addGroup;
    QPushButton *m_addItem;
    QPushButton *m_addItems;
    QPushButton *m_delete;
    QPushButton *m_moveUp;
    QPushButton *m_moveDown;
    QPushButton *m_explorer;
    QLineEdit *m_title;
    QLabel *m_documentLabel;
    QLineEdit *m_document;
    QPushButton *m_browse;
    QTreeWidgetItem *m_current = nullptr;
    bool m_moving = false;
    bool m_inSelectionChange = false;
};

// Opens the editor on the process-wide configuration; true when it ended with OK.
bool RunResourcesEditor(QWidget *parent);
