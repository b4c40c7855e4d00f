#pragma once

#include "core/document/QuillestraDocServices.h"

// What the analysis document asks of the risk scoring systems and the library: the analysis's system
// becomes the list's current one, and the active checklist is reloaded and looked up in the library.
// The confirmation before saving over an older format is the library's dialog (IChecklistDialogs).
// The checklist choice of an opened analysis is asked through the library's dialogs as well. Whether
// the word processor is attached is the word automation's answer.
class CDocumentServices final : public IDocumentServices
{
public:
    bool IsWordConnected() override;
    void SetCurrentRiskModel(CRiskModelBase *model, bool fromDocument, int creator) override;
    void ReleaseRiskModel(const CRiskModelBase *model) override;
    void LoadActiveChecklist(int applicationKind) override;
    bool IsChecklistInLibrary(const QString &name) override;
    SChecklistChoice AskChecklist(
        int dialogId, const QString &analysisChecklist, const QString &activeChecklist) override;
    bool ConfirmFileUpdate() override;
};

// Installs services as the document's for the lifetime of the guard.
class CScopedDocumentServices
{
public:
    explicit CScopedDocumentServices(IDocumentServices *services)
        : m_previous(InstallDocumentServices(services))
    {
    }
    ~CScopedDocumentServices() { InstallDocumentServices(m_previous); }
    CScopedDocumentServices(const CScopedDocumentServices &) = delete;
    CScopedDocumentServices &operator=(const CScopedDocumentServices &) = delete;

private:
    IDocumentServices *m_previous;
};
