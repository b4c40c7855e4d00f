#pragma once

#include <QString>

#include <vector>

#include "platform/docview/DocManager.h"

// The program's document manager: the file dialogs also offer the file types of other products that
// the program reads, each in the kinds of dialog its mask names.
class CQLXDocManager : public CDocManager
{
public:
    // Mask bits of an extra file type; MASK_OPEN_OR_SAVE asks for the open or the save bit, as fits
    // the dialog.
    static constexpr unsigned MASK_OPEN_OR_SAVE = 1;
    static constexpr unsigned MASK_OPEN = 2;
    static constexpr unsigned MASK_SAVE = 4;
    static constexpr unsigned MASK_COMPARE = 8;

    // extension without the dot.
    void AddExtraFileType(const QString &filterName, const QString &extension, unsigned mask);

    bool DoPromptFileName(QString &fileName, unsigned titleId, bool open, CDocTemplate *docTemplate) override;
    // The dialog with the template filters (docTemplate's, else every template's), the extra types
    // whose mask shares a bit with mask, and "All Files (*.*)" in open dialogs.
    bool DoPromptFileName(QString &fileName, unsigned titleId, bool open, CDocTemplate *docTemplate, unsigned mask);

private:
    struct SExtraType
    {
        QString filterName;
        QString extension;
        unsigned mask;
    };
    std::vector<SExtraType> m_extraTypes;
};

// Replace flags of CopyFilesByPatterns.
namespace CopyReplace {
constexpr unsigned OLDER = 1; // replace a target older than the source (and create missing ones)
constexpr unsigned NEWER = 2; // replace a target newer than the source (and create missing ones)
} // namespace CopyReplace

// Copies the files of the source tree whose names match one of the ";"-separated wildcard patterns
// (ignoring case; an empty pattern matches nothing) into the same places below target, as the
// replace flags allow; files with equal last-write times are never copied. Target folders are made
// only for files copied into them. Links to folders are not followed, so a tree that links back into
// itself is walked once. Returns the number of files copied.
int CopyFilesByPatterns(const QString &source, const QString &target, const QString &patterns, unsigned replaceFlags);
