#pragma once

#include <QDateTime>
#include <QString>

// When an analysis file was saved for "&[SaveDate]": its birth time where the file system keeps one,
// else its last modification.
enum class SaveDateSource
{
    None, // no file
    Birth,
    Modified,
};

struct SSaveDate
{
    QDateTime when;
    SaveDateSource source = SaveDateSource::None;
};

SSaveDate GetSaveDate(const QString &path);

// The insert button's tip: what "&[SaveDate]" will show for the file.
QString SaveDateToolTip(SaveDateSource source);
