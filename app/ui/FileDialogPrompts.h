#pragma once

#include "core/document/DocumentPrompts.h"

// The document framework's questions with the desktop's file dialogs.
class CFileDialogPrompts final : public CDocumentPrompts
{
public:
    bool PromptFileName(SFileDialogRequest &request) override;
};

// Installs the file-dialog prompts for the lifetime of the guard.
class CScopedFileDialogPrompts
{
public:
    CScopedFileDialogPrompts();
    ~CScopedFileDialogPrompts();
    CScopedFileDialogPrompts(const CScopedFileDialogPrompts &) = delete;
    CScopedFileDialogPrompts &operator=(const CScopedFileDialogPrompts &) = delete;

private:
    CFileDialogPrompts m_prompts;
    IDocViewUi *m_previous;
};
