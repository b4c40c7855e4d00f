#pragma once

#include "workspace/clipboard/ItemClipboard.h"

class IDynamicChecklist;
class QWidget;

// The desktop clipboard: the item block in the private format and its outline as plain text for
// other programs, beside whatever other formats the clipboard already holds.
class CSystemItemClipboard final : public IItemClipboardStore
{
public:
    bool SetItemBlock(const QByteArray &block, const QString &text) override;
    std::optional<QByteArray> GetItemBlock() const override;
};

// The paste's questions asked with the program's dialogs over parent.
class CDialogPasteAsker final : public IPasteAsker
{
public:
    CDialogPasteAsker(QWidget *parent, const IDynamicChecklist &checklist);

    int ConfirmReplace(const QString &text) override;
    bool ConfirmReplaceChild(const QString &text) override;
    std::optional<QString> AskNewName(int kind) override;

private:
    QWidget *m_parent;
    const IDynamicChecklist &m_checklist;
};
