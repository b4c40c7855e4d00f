#pragma once

#include <QString>

#include "core/records/ExObject.h"

class CArchive;
struct CSAInitialRiskRecord;

// One safety-related control system of an analysis: its safety function, the factor levels scored
// with the built-in safety risk scoring system of its assessment method, the result achieved, its
// source and a status colour. Hazards keep copies of the control systems assigned to them; a copy
// keeps the id of the record it copies.
class CCSAInfo : public CExObject
{
    DECLARE_SERIAL(CCSAInfo)

public:
    // The entry offered as "no control system needed"; every analysis holds one.
    static constexpr qint32 NOT_APPLICABLE_ID = 99999;
    static QString NotApplicableName();

    // Status colours.
    static constexpr int STATUS_UNSET = -1;
    static constexpr int STATUS_RED = 0;
    static constexpr int STATUS_YELLOW = 1;
    static constexpr int STATUS_GREEN = 2;
    static constexpr int STATUS_WHITE = 3;

    // Copies every field except the id.
    void Copy(const CCSAInfo &source);
    // All fields equal (texts exactly); the id only when compareId is set.
    bool IsEqual(const CCSAInfo &other, bool compareId) const;
    // "Red", "Yellow", "Green" or "White" for 0-3, empty otherwise; a negative status asks for the
    // record's own.
    QString GetStatusColorName(int status) const;
    // Fills description, comments, person and factors from an older single-record assessment.
    void InitFromInitialRisk(const CSAInitialRiskRecord &record);

    // The bag (which carries results achieved, source and status as named values), then the fields.
    void Serialize(CArchive &ar) override;

    qint32 GetId() const { return m_id; }
    void SetId(qint32 id) { m_id = id; }
    const QString &GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    QString m_description;
    QString m_comments;
    QString m_person;
    qint32 m_alternativeMethod = 0;
    // Stored level indexes of the method's factors, -1 when not chosen. Factor 4 only for method 7.
    qint32 m_factor1 = -1;
    qint32 m_factor2 = -1;
    qint32 m_factor3 = -1;
    qint32 m_factor4 = -1;
    QString m_resultsAchieved;
    QString m_source;
    qint32 m_status = STATUS_UNSET;
    qint32 m_methodType = 0;

private:
    qint32 m_id = 0;
    QString m_name;
};
