#pragma once

#include "altmethod/AMPaneTable.h"
#include "altmethod/ui/AMBoundPane.h"

// A guidance or checklist pane of the alternative-method page, built from its row of the pane table:
// its guidance blocks and links, its statements bound to the record, their explanations and the
// rules that enable them.
class CAMGuidancePane final : public CAMBoundPane
{
    Q_OBJECT

public:
    CAMGuidancePane(const SAMPaneEntry &entry, CAltMethodPropertyPage &page);

    void UpdateControlStates() override;
    int GetNode() const { return m_entry.node; }

private:
    void AddControls();
    void AddLinks();
    void AddRadio(const SAMControl &control, QBoxLayout *layout);
    void AddBanner(const SAMControl &control, QBoxLayout *layout);
    void OnBrowse(const SAMControl &control);

    const SAMPaneEntry &m_entry;
};

// The pane of a guidance or checklist topic (every topic but the control systems and the tasks);
// null for another node.
CAMPane *CreateGuidancePane(int node, CAltMethodPropertyPage &page);
