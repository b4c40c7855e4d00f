/*
 * Converts between an item and the list of names leading to it; a path built here leaves out the
 * root, so it is looked up with startsWithRoot false.
 */
#include "workspace/ItemPath.h"

#include "base/LanguageText.h"
#include "core/records/QVInfo.h"

QStringList BuildItemPath(const CQVInfo &item)
{
    QStringList path;
    // The loop stops before taking the parentless item's name, so the root yields an empty path.
    for (const CQVInfo *at = &item; at->GetParent(); at = at->GetParent())
        path.prepend(at->GetName());
    return path;
}

CQVInfo *FindItemByPath(CQVInfo &root, const QStringList &path, bool startsWithRoot)
{
    qsizetype first = 0;
    if (startsWithRoot) {
        if (path.isEmpty() || !SameText(path.front(), root.GetName(), Qt::CaseInsensitive))
            return nullptr;
        first = 1;
    }
    CQVInfo *at = &root;
    for (qsizetype k = first; k < path.size(); ++k) {
        CQVInfo *child = at->FindChildByName(path[k]);
        if (!child)
            break;
        at = child;
    }
    return at;
}
