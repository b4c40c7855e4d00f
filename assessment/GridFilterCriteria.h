#pragma once

#include <QString>
#include <QtGlobal>

// Criterion kinds: one bit per filterable column.
namespace GridFilterKind {
constexpr quint32 SUB_PROCESS = 1;
constexpr quint32 USER = 2;
constexpr quint32 TASK = 4;
constexpr quint32 HAZARD = 8; // with the hazard's category
constexpr quint32 INITIAL_LEVEL = 32;
constexpr quint32 FINAL_LEVEL = 64;
constexpr quint32 STATUS = 128;
constexpr quint32 CATEGORY = 256;
constexpr quint32 PERSON = 512;
constexpr quint32 CONTROL_SYSTEM = 1024;
constexpr quint32 PHOTO_SET = 2048;
constexpr quint32 ALT_METHOD = 4096;
} // namespace GridFilterKind

// Values chosen per kind of row property. The page keeps one set as the grid's filter and one as the
// identity of the current row, by which a refill finds that row again. A text kind counts only while
// its bit is set; an empty text stands for "Unspecified".
class CGridFilterCriteria
{
public:
    void Clear() { *this = CGridFilterCriteria(); }
    // Whether any kind is set (only the low 16 bits are kinds).
    bool HasAny() const { return (m_flags & 0xFFFF) != 0; }
    bool Has(quint32 kind) const { return (m_flags & kind) != 0; }
    quint32 GetFlags() const { return m_flags; }

    // Sets a text kind and its bit; the hazard kind also takes the category.
    void SetText(quint32 kind, const QString &text);
    void SetHazard(const QString &category, const QString &hazard);
    // The text of a text kind; empty for another kind.
    QString GetText(quint32 kind) const;

private:
    // The field of a text kind; null for another kind.
    QString *TextField(quint32 kind);

    quint32 m_flags = 0;
    QString m_subProcessText;
    QString m_userText;
    QString m_taskText;
    QString m_categoryText;
    QString m_hazardText;
    QString m_personText;
    QString m_altMethodText;
};
