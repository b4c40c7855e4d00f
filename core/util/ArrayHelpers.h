#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// Search, copy and comparison of the text and id arrays that records and dialogs keep. Text
// comparisons are exact (unit for unit) unless a function says otherwise.

// The first index whose entry equals text (ignoring case unless exact); -1 when absent.
qsizetype FindStringInArray(const QStringList &array, QStringView text, bool exact);
bool CopyStringArray(QStringList &target, const QStringList &source);
bool StringArraysEqual(const QStringList &a, const QStringList &b);
bool StringArraysDiffer(const QStringList &a, const QStringList &b);

// The first index holding value; -1 when absent.
qsizetype FindValueInArray(const QList<quint32> &array, quint32 value);
bool CopyValueArray(QList<quint32> &target, const QList<quint32> &source);
bool UIntArraysEqual(const QList<quint32> &a, const QList<quint32> &b);
bool UIntArraysDiffer(const QList<quint32> &a, const QList<quint32> &b);
