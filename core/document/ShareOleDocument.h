#pragma once

#include "platform/docview/OleDocument.h"

// The base of the analysis document: a compound-file document that copes with a file another program
// or another instance of this program is using. An open that could not get write access asks whether
// to continue with a read-only copy, and File Save of such a copy goes to Save As, so the file in use
// is never overwritten.
class CShareOleDocument : public COleDocument
{
public:
    bool OnOpenDocument(const QString &path) override;
    bool DoFileSave() override;

    bool IsReadOnlyCopy() const { return m_readOnlyCopy; }

private:
    bool m_readOnlyCopy = false;
};
