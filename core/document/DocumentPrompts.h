#pragma once

#include "platform/docview/DocViewUi.h"

// The document framework's questions and reports through the string table and the prompt service.
// It shows no file dialog (core has no widgets): PromptFileName answers "not available" until the
// GUI installs a derived class that shows one.
class CDocumentPrompts : public IDocViewUi
{
public:
    QString LoadText(unsigned id) override;
    SaveChoice AskToSave(const QString &name) override;
    bool PromptFileName(SFileDialogRequest &request) override;
    void ReportOpenFailed(const QString &path, const QString &reason) override;
    void ReportSaveFailed(const QString &path, const QString &reason) override;
};
