#pragma once

#include <QString>
#include <QUuid>

#include <optional>

#include "core/document/PropertySet.h"

class CAnsiCodePage;
class CStorage;

// The standard summary information of an analysis file (title, revision, dates, writing
// application), kept as a property set in the stream "\005SummaryInformation" of the root storage so
// that other programs can show it without understanding the analysis.
class CSummaryInfo
{
public:
    // Property ids of the summary-information section.
    enum PropertyId : quint32
    {
        PID_CODEPAGE = 1,
        PID_TITLE = 2,
        PID_SUBJECT = 3,
        PID_AUTHOR = 4,
        PID_KEYWORDS = 5,
        PID_COMMENTS = 6,
        PID_TEMPLATE = 7,
        PID_LASTAUTHOR = 8,
        PID_REVNUMBER = 9,
        PID_EDITTIME = 10,
        PID_LASTPRINTED = 11,
        PID_CREATE_DTM = 12,
        PID_LASTSAVE_DTM = 13,
        PID_PAGECOUNT = 14,
        PID_WORDCOUNT = 15,
        PID_CHARCOUNT = 16,
        PID_APPNAME = 18,
        PID_SECURITY = 0x80000002
    };

    static const QUuid FMTID_SUMMARY_INFORMATION;
    static const QString STREAM_NAME;

    // A new summary with every property at its initial value.
    CSummaryInfo();

    // The Title names the analysis with the bytes the name is stored with in the analysis (the code
    // page in use, whatever code page the summary declares), so both read alike wherever the file
    // goes. A Title read from a file keeps its bytes until the analysis is renamed: only a name other
    // than the one it stands for is written.
    void SetTitle(const QString &name);
    // Once the analysis of a file is read: the Title read with it stands for its name. Nothing for a
    // summary the file did not hold (its Title is written at the next save).
    void KeepTitleFor(const QString &name);
    QString GetAuthor() const;
    void SetLastAuthor(const QString &author);
    // Revision number + 1, as an unsigned decimal text.
    void IncrementRevision();
    void SetPageCount(int count);
    void SetAppName(const QString &name);

    // Times are UTC file times (100-ns units since 1601); the clock is an argument so callers (and
    // tests) can pass one moment to several calls.
    void StartEditTimeCount(quint64 now = CurrentFileTime());
    // Adds the time since the edit-time start to the total edit time.
    void AddCountToEditTime(quint64 now = CurrentFileTime());
    void RecordCreateDate(quint64 now = CurrentFileTime());
    void RecordSaveDate(quint64 now = CurrentFileTime());

    QString GetText(quint32 id) const;
    quint64 GetFileTime(quint32 id) const;
    const CPropertySection &GetSection() const { return *m_section; }

    // Writes the property set into the stream of root (replacing it); false when there is no root.
    bool WriteToStorage(CStorage *root);
    // Reads the stream of root. A missing stream keeps the defaults; a damaged one, or one without a
    // summary-information section, gives the defaults again. False when there is no root or the
    // stream could not be used.
    bool ReadFromStorage(const CStorage *root);

    static quint64 CurrentFileTime();

private:
    void SetDefaults();
    void SetText(quint32 id, const QString &text);
    const CAnsiCodePage &TextCodePage() const;

    CPropertySet m_propertySet;
    CPropertySection *m_section = nullptr;
    quint64 m_editTimeStart = 0;
    bool m_readFromFile = false;
    // The analysis name the Title was read with or last written from; none while it stands for none.
    std::optional<QString> m_titleName;
};
