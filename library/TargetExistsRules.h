#pragma once

#include <QDateTime>
#include <QString>

// What the target-exists dialog shows of the two files and the name it proposes, without widgets.

// How a folder is named by its location code (LibraryLocation).
QString LibraryLocationText(int location, const QString &folder);
// A size as "%d.%dKB", the digit being the remainder's tenths of a kilobyte.
QString LibrarySizeText(qint64 size);
// The local time as the dialog shows it: the long date, a blank and the time without seconds.
QString LibraryFileTimeText(const QDateTime &time);
// The name (without extension) of the first free "<name>-N<ext>" in the target folder, N from 1; the
// item name with "-1" when every N is taken.
QString SuggestAlternateName(int kind, const QString &name, const QString &targetFolder);
// The path of the item's file of that kind in folder (empty for a name that is not a plain file name).
QString LibraryItemPath(int kind, const QString &name, const QString &folder);
