#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

// The control under parent (at any depth) whose "id" property holds the dialog-template number id;
// nullptr when there is none or it is not a T.
template <typename T>
T *FindControl(QObject *parent, int id)
{
    if (!parent)
        return nullptr;
    const QList<T *> candidates = parent->findChildren<T *>();
    for (T *candidate : candidates) {
        const QVariant value = candidate->property("id");
        if (value.isValid() && value.toInt() == id)
            return candidate;
    }
    return nullptr;
}
