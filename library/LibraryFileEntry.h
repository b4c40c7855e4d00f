#pragma once

#include <QDateTime>
#include <QString>

// One checklist file of a catalogue listing.
struct CChecklistFileEntry
{
    QString name; // the file name up to its last "."
    QString description; // [General] Description
    QString fileName;
    QString sizeText; // "%d.%dKB"
    QString dateText; // short local date and time
    QDateTime lastWrite;
    qint64 size = 0;
    bool readOnly = false;
    bool locked = false;
};

// One risk scoring system file of a catalogue listing.
struct CRiskSystemFileEntry
{
    QString name;
    QString description;
    QString dimensions; // "[%d x %d] x %d"
    QString fileName;
    QString dateText;
    QDateTime lastWrite;
    qint64 size = 0;
    bool readOnly = false;
    bool locked = false;
};
