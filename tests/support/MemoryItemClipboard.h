#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "workspace/clipboard/ItemClipboard.h"

// The system clipboard in memory, for copies and pastes of analysis items; it can be made to refuse,
// as a clipboard held by another program does.
class CMemoryClipboard final : public IItemClipboardStore
{
public:
    bool SetItemBlock(const QByteArray &block, const QString &text) override
    {
        if (refuse)
            return false;
        m_block = block;
        m_text = text;
        return true;
    }
    std::optional<QByteArray> GetItemBlock() const override { return m_block; }

    bool refuse = false;
    std::optional<QByteArray> m_block;
    QString m_text;
};
