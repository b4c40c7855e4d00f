#pragma once

#include "platform/docview/OleDocument.h"

// The base of the analysis document: a compound-file document that copes with a file another program
// or another instance of this program is using. An open that could not get write access asks whether
// to continue with a read-only copy, and File Save of such a copy goes to Save As, so the file in use
// is never overwritten. Once such a copy is saved under a name of its own, it is that file, and File
// Save writes it in place.
class CShareOleDocument : public COleDocument
{
public:
    bool OnOpenDocument(const QString &path) override;
    bool DoSave(const QString &path, bool replace = true) override;
    bool DoFileSave() override;

    bool IsReadOnlyCopy() const { return m_readOnlyCopy; }

private:
    bool m_readOnlyCopy = false;
};
