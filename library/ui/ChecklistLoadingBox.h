#pragma once

#include <memory>

#include "library/ChecklistDialogs.h"

class CProgressDlg;

// The modeless "Loading Active Dynamic Checklist" box over the window in the foreground, with its
// message and bar, for as long as the object lives. The load runs on the window's own thread: each
// change is drawn at once, input waits until the load is done.
class CChecklistLoadingBox final : public IChecklistLoadingBox
{
public:
    static constexpr unsigned IDS_TITLE = 63781;
    static constexpr unsigned IDS_MESSAGE = 63782;

    CChecklistLoadingBox();
    ~CChecklistLoadingBox() override;
    CChecklistLoadingBox(const CChecklistLoadingBox &) = delete;
    CChecklistLoadingBox &operator=(const CChecklistLoadingBox &) = delete;

    void SetRange(int maximum) override;
    void SetPosition(int position) override;
    void SetMessage(const QString &message) override;

private:
    void Show();

    std::unique_ptr<CProgressDlg> m_box;
};
