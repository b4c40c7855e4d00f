#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class CHazardInfo;

// The details pane under the grid, as a cell edit reaches it: the page shows at most one pane (by its
// pane group) and tells it of changes made in the grid. The stand-in shows no pane and hears nothing,
// which is what the grid needs until the panes exist.
class IAssessDetailsPanes
{
public:
    virtual ~IAssessDetailsPanes() = default;

    // The pane group shown (1-9, 12); 0 when no pane is shown.
    virtual int GetShownPaneGroup() const { return 0; }
    // A text field changed: measures (field 7) or cause (field 11).
    virtual void ShowText(int /*fieldCode*/, const QString & /*text*/) { }
    // A field the pane shows changed: it reads the hazard again (person, comments, reference, hyperlink).
    virtual void Reload(const CHazardInfo & /*hazard*/) { }
    // The status pane shows the status (when withStatus) and the status date.
    virtual void ShowStatus(bool /*withStatus*/, int /*status*/, int /*date*/) { }
    // A risk factor pane shows the three levels of its phase.
    virtual void SetLevels(const std::array<qint32, 3> & /*levels*/) { }
    // A safeguard pane shows the risk level of its phase.
    virtual void SetLevel(int /*level*/) { }
    // The control-system pane shows name, description, person and the risk level reached.
    virtual void SetControlSystemTexts(const std::array<QString, 4> & /*texts*/) { }
    // The hazard form shows the caption of the hazard's photo set.
    virtual void ShowPhotoSetCaption(const QString & /*caption*/) { }
};
