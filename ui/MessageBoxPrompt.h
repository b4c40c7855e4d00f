#pragma once

#include <QString>

#include "core/services/Prompt.h"

// The prompt service of the desktop program: a modal message box over the active window.
class CMessageBoxPrompt final : public IPromptService
{
public:
    // title: the message boxes' caption, the program's name.
    explicit CMessageBoxPrompt(QString title = QStringLiteral("Quillestra"))
        : m_title(std::move(title))
    {
    }

    int MessageBox(const QString &text, unsigned type) override;
    int TitledMessageBox(const QString &text, const QString &caption, unsigned type) override;
    bool HasVisibleMainWindow() const override;

private:
    QString m_title;
};
