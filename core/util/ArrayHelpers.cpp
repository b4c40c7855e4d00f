/*
 * Small helpers for lists of texts and numbers. Searches return the first matching position or -1,
 * copies replace the target's whole content, and equality needs the same elements in the same
 * order.
 */
#include "core/util/ArrayHelpers.h"

qsizetype FindStringInArray(const QStringList &array, QStringView text, bool exact)
{
    // Whole texts are compared either way: without exact, "abc" finds "ABC" but not "abcd".
    const Qt::CaseSensitivity cs = exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (QStringView(array[i]).compare(text, cs) == 0)
            return i;
    }
    return -1;
}

bool CopyStringArray(QStringList &target, const QStringList &source)
{
    target = source;
    return true;
}

bool StringArraysEqual(const QStringList &a, const QStringList &b)
{
    return a == b;
}

bool StringArraysDiffer(const QStringList &a, const QStringList &b)
{
    return !StringArraysEqual(a, b);
}

// An empty list gives -1, as a missing value does.
qsizetype FindValueInArray(const QList<quint32> &array, quint32 value)
{
    return array.indexOf(value);
}

bool CopyValueArray(QList<quint32> &target, const QList<quint32> &source)
{
    target = source;
    return true;
}

bool UIntArraysEqual(const QList<quint32> &a, const QList<quint32> &b)
{
    return a == b;
}

bool UIntArraysDiffer(const QList<quint32> &a, const QList<quint32> &b)
{
    return !UIntArraysEqual(a, b);
}
