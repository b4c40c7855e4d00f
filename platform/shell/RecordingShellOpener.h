#pragma once

#include <QStringList>

#include "platform/shell/ShellOpen.h"

// The shell opener of tests: records every target it is handed and answers as set, opening nothing.
// With applyRules, the real rules decide first (a refused or unconfirmed target is not recorded).
class CRecordingShellOpener final : public IShellOpener
{
public:
    explicit CRecordingShellOpener(bool answer = true, bool applyRules = false)
        : m_answer(answer)
        , m_applyRules(applyRules)
    {
    }

    bool Open(const QString &target, const ShellConfirm &confirm) override
    {
        if (!m_applyRules) {
            m_opened.append(target);
            return m_answer;
        }
        return OpenShellTarget(target, confirm, [this](const QUrl &url) {
            m_opened.append(url.toString());
            return m_answer;
        });
    }

    const QStringList &GetOpened() const { return m_opened; }
    void SetAnswer(bool answer) { m_answer = answer; }

private:
    bool m_answer;
    bool m_applyRules;
    QStringList m_opened;
};

// Installs a recording opener for the lifetime of the guard.
class CScopedRecordingShellOpener
{
public:
    explicit CScopedRecordingShellOpener(bool answer = true, bool applyRules = false)
        : m_opener(answer, applyRules)
        , m_previous(InstallShellOpener(&m_opener))
    {
    }
    ~CScopedRecordingShellOpener() { InstallShellOpener(m_previous); }
    CScopedRecordingShellOpener(const CScopedRecordingShellOpener &) = delete;
    CScopedRecordingShellOpener &operator=(const CScopedRecordingShellOpener &) = delete;

    CRecordingShellOpener *operator->() { return &m_opener; }

private:
    CRecordingShellOpener m_opener;
    IShellOpener *m_previous;
};
