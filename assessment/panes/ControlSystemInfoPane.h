#pragma once

#include <QString>

#include <array>

#include "assessment/panes/DetailsPaneDlg.h"

class CHyperLink;

// "Control System Information": under the grid while the current cell is in the Control System column,
// what the current row's hazard refers to (a control system or a group), read-only, and the link to
// the Control System Assessment. The page fills it; it loads nothing from the hazard itself.
class CControlSystemInfoPane final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDD = 25832;
    // The request the link posts: the page opens the control-system assessment for the current hazard.
    static constexpr int REQUEST_WORK_WITH_CONTROL_SYSTEMS = -104;

    explicit CControlSystemInfoPane(IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    void LoadFromItem(CHazardInfo *hazard) override;

    // Name, description, person and the category or level it must reach, in this order.
    void SetData(const std::array<QString, 4> &texts);
    void SetName(const QString &text);
    void SetDescription(const QString &text);
    void SetPerson(const QString &text);
    void SetDesignSpecification(const QString &text);

private:
    QLineEdit *m_name;
    QPlainTextEdit *m_description;
    QLineEdit *m_person;
    QLineEdit *m_specification;
    CHyperLink *m_link;
};
