#pragma once

#include <QString>
#include <QStringList>

#include "core/records/ExObject.h"
#include "platform/archive/HashedStringMap.h"

class CArchive;

// Sub-process types of the lean value-stream view.
constexpr int SUB_PROCESS_TYPE_COUNT = 7; // 0 Other, 1 Operations, 2 Transport, 3 Inspect, 4 Delay, 5 Store, 6 Document

// The descriptive data of a sub-process: its type, its completion and named texts ("AnalysisData1" and
// "AnalysisData2", the two lean values with a point as decimal separator; "Details"). The two int
// fields also travel as the texts "Type" and "CompPercent" of the map, which is what is read back.
class CSubProcessData : public CExObject
{
    DECLARE_SERIAL(CSubProcessData)

public:
    // Any type outside 0-6 is kept as 0.
    void SetType(int type);
    int GetType() const { return m_type; }
    // -1 (not given), 0, 25, 50, 75 or 100; any other percent is kept as 0.
    void SetCompletionPercent(int percent);
    int GetCompletionPercent() const { return m_completionPercent; }

    void SetValue(const QString &name, const QString &text) { m_values.SetAt(name, text); }
    // Empty when absent.
    QString GetValue(const QString &name) const;

    // "%d%%" of the percent; empty when not given.
    void FormatCompletion(QString &text) const;

    // The numeric value of lean value 1 (n = 1) or 2 (any other n); 0 when empty or not a number.
    float GetAnalysisValue(int n) const;
    // Stores "%.02f" of value.
    void SetAnalysisValue(int n, float value);
    // Stores a text typed in the user's locale: a time (value 1, or both values of the Work Time / Wait
    // Time configuration) given as [[h:]m:]s becomes whole seconds when convertTime is set.
    void SetAnalysisText(int n, const QString &text, bool convertTime);
    // The value as the user reads it: a time as h:mm:ss with the locale's time separator, a distance
    // with the locale's decimal separator. Empty when not given.
    void FormatAnalysisValue(int n, QString &text) const;
    // The value for tables and the text rendering: a time as h:mm:ss with colons, a distance with two
    // decimals in the locale's number form. Empty when not given.
    void FormatAnalysisValueFixed(int n, QString &text) const;

    // The bag behind its class record (in every layout), then the map; see the class comment.
    void Serialize(CArchive &ar) override;

private:
    CMapStringToString m_values;
    int m_type = 0;
    int m_completionPercent = -1;
};

// The name of a type (normalised to 0-6 first).
void GetSubProcessTypeName(int type, QString &text);
// The decimal value of text, normalised to 0-6.
int ParseSubProcessType(const QString &text);

// The completion list: index 0 is the empty text, 1-5 are "0%" to "100%".
int CompletionCodeToPercent(int index);
int PercentToCompletionCode(int percent);
void GetCompletionTexts(QStringList &texts);
bool IsValidCompletionCode(int index);
