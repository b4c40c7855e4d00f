/*
 * Connects the item paste code to the desktop clipboard and to the dialogs that ask the user about
 * a paste. The store writes an item as a private block with plain text and reads the block back,
 * while the asker turns each dialog's result into a plain value for the paste code.
 */
#include "workspace/clipboard/SystemItemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "core/services/Prompt.h"
#include "library/ui/ConfirmItemReplaceDlg.h"
#include "workspace/clipboard/ItemClipboardBlock.h"
#include "workspace/clipboard/PasteNewDlg.h"

bool CSystemItemClipboard::SetItemBlock(const QByteArray &block, const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto data = std::make_unique<QMimeData>();
    // Formats other programs placed stay on the clipboard beside the item.
    if (const QMimeData *current = clipboard->mimeData()) {
        // Setting new data replaces the whole clipboard content, so the current formats have to be
        // copied first. The block and the text are set after this loop and so win over older data
        // of the same formats.
        for (const QString &format : current->formats())
            data->setData(format, current->data(format));
    }
    data->setData(ItemClipboardFormat(), block);
    data->setText(text);
    // The clipboard takes ownership of the data object, hence the release.
    clipboard->setMimeData(data.release());
    return true;
}

std::optional<QByteArray> CSystemItemClipboard::GetItemBlock() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    // An absent format gives nullopt, which keeps it apart from a block that is present but empty.
    if (!data || !data->hasFormat(ItemClipboardFormat()))
        return std::nullopt;
    return data->data(ItemClipboardFormat());
}

CDialogPasteAsker::CDialogPasteAsker(QWidget *parent, const IDynamicChecklist &checklist)
    : m_parent(parent)
    , m_checklist(checklist)
{
}

int CDialogPasteAsker::ConfirmReplace(const QString &text)
{
    CConfirmItemReplaceDlg dialog(text, m_parent);
    return dialog.exec();
}

bool CDialogPasteAsker::ConfirmReplaceChild(const QString &text)
{
    // The second button, No, is the default, so pressing Enter at once does not replace the child.
    return GetPromptService().MessageBox(
               text, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION | PromptButtons::MB_DEFBUTTON2)
        == PromptButtons::IDYES;
}

std::optional<QString> CDialogPasteAsker::AskNewName(int kind)
{
    CPasteNewDlg dialog(kind, m_checklist, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetName();
}
