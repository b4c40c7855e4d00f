#pragma once

#include <QString>

// Opens a hyperlink text taken from an analysis. Such a text is outside input: the program's opener
// decides what it may open and asks before anything but a web or mail link or an existing document;
// nothing here hands it to the system directly. The stand-in opens nothing and says so.
class IHyperlinkOpener
{
public:
    virtual ~IHyperlinkOpener() = default;
    // False when nothing was opened.
    virtual bool OpenHyperlink(const QString & /*target*/) { return false; }
};

// The target of a hyperlink text: "http://" before a text that names neither a scheme ("://") nor a
// network path ("\\"), unless the text is to be taken exactly as typed. Empty for an empty text.
QString HyperlinkTarget(const QString &text, bool noPreProcessing);
