#pragma once

#include <QList>
#include <QString>

// The labels of the analysis levels whose wording differs between editions of the product ("Cause/
// Failure Mode", "Machine / Equipment / System"...), by label kind, edition variant and grammatical
// form. The table is fixed; nothing changes it at run time.
class CTerminology
{
public:
    // Grammatical forms, as bits of an entry's form mask.
    static constexpr int FORM_SINGULAR = 1;
    static constexpr int FORM_SINGULAR_OTHER = 2;
    static constexpr int FORM_PLURAL = 4;

    // Label kinds in use.
    static constexpr int KIND_SUB_PROCESS = 1;
    static constexpr int KIND_CAUSE = 6;
    static constexpr int KIND_MEASURES = 7;
    static constexpr int KIND_INITIAL_ASSESSMENT = 8;
    static constexpr int KIND_FINAL_ASSESSMENT = 9;

    CTerminology();

    // The first entry of kind and variant answering form. With stringId given it receives the entry's
    // string id and text stays empty; otherwise text receives the loaded string. Both outputs are
    // cleared first (empty text, id -1); false when neither is given or nothing matches.
    bool GetText(int kind, int variant, int form, QString *text, int *stringId = nullptr) const;

private:
    struct Entry
    {
        int kind;
        int variant;
        int formMask;
        int stringId;
    };
    QList<Entry> m_entries;
};

const CTerminology &GetTerminology();
