#pragma once

#include <QList>
#include <QString>

#include "core/services/Prompt.h"

// A prompt service that asks nobody: it records every message and answers from a queue of scripted
// answers, then with each message box's default button. Tests install it; so does a run without a
// window, where every question takes its default.
class CScriptedPrompt final : public IPromptService
{
public:
    struct Shown
    {
        QString text;
        unsigned type;
        int answer;
        QString caption; // empty: the program's name
    };

    int MessageBox(const QString &text, unsigned type) override;
    int TitledMessageBox(const QString &text, const QString &caption, unsigned type) override;
    bool HasVisibleMainWindow() const override { return m_visibleMainWindow; }

    void QueueAnswer(int answer) { m_answers.append(answer); }
    void SetVisibleMainWindow(bool visible) { m_visibleMainWindow = visible; }

    const QList<Shown> &GetShown() const { return m_shown; }
    void ClearShown() { m_shown.clear(); }

private:
    QList<int> m_answers;
    QList<Shown> m_shown;
    bool m_visibleMainWindow = false;
};

// Installs a scripted prompt for the lifetime of the guard and restores the previous service after.
class CScopedScriptedPrompt
{
public:
    CScopedScriptedPrompt()
        : m_previous(InstallPromptService(&m_prompt))
    {
    }
    ~CScopedScriptedPrompt() { InstallPromptService(m_previous); }
    CScopedScriptedPrompt(const CScopedScriptedPrompt &) = delete;
    CScopedScriptedPrompt &operator=(const CScopedScriptedPrompt &) = delete;

    CScriptedPrompt *operator->() { return &m_prompt; }
    CScriptedPrompt &Get() { return m_prompt; }

private:
    CScriptedPrompt m_prompt;
    IPromptService *m_previous;
};
