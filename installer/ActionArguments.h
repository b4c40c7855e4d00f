#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The command line of qlxinst-action, the driver that runs one custom action for an install script:
//     qlxinst-action [--create-key] ACTION [NAME=VALUE]...
// ACTION is one of the library's exports; each NAME=VALUE sets an installer property, except
// RUNMODE=N[,N...], which turns the installer's run modes N on. --create-key first creates the
// product's settings key where CustomActionData puts the identifier, as an installer's registry step
// does before its custom actions run.

struct SActionRequest
{
    QByteArray action;
    bool createKey = false;
    QList<std::pair<QByteArray, QByteArray>> properties;
    QList<int> runModes;
};

// The exports of the custom-action library, by name.
const QByteArrayList &CustomActionNames();

// The request the arguments (without the program's name) make; nothing, with the reason in *error,
// when they make none.
std::optional<SActionRequest> ParseActionArguments(const QByteArrayList &arguments, QString *error);

// What the driver prints for a wrong command line.
QString ActionUsage();
