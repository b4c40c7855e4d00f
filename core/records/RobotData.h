#pragma once

#include <QString>

#include "core/records/ExObject.h"

class CArchive;

// The robot description (cell, location id, manufacturer, model, date) that files of the sibling
// robot product carried with each sub-process. It is only read: a load folds it into the
// sub-process's details.
class CRobotData : public CExObject
{
    DECLARE_SERIAL(CRobotData)

public:
    // The bag (behind its class record, except in the legacy layout), then the five texts.
    void Serialize(CArchive &ar) override;

    QString m_cell;
    QString m_locationId;
    QString m_manufacturer;
    QString m_model;
    QString m_date;
};

// The non-empty texts of robot in field order, joined with ", ". text is written only when the cell
// is given (callers pass an empty text).
void JoinRobotDataText(QString &text, const CRobotData &robot);
