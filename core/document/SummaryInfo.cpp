#include "core/document/SummaryInfo.h"

#include <QDateTime>
#include <QtEndian>

#include "base/AnsiCodePage.h"
#include "base/Codec.h"
#include "core/services/PlatformProfile.h"
#include "platform/storage/Storage.h"

using namespace Qt::Literals::StringLiterals;
using namespace PropertyType;

namespace {

// What the format records about the writing system: its ANSI code page, in which the texts are
// stored (the codec), and the OS version word of the platform profile's Windows version on a 32-bit
// system (high word 2), so other programs read our files as they read those written on Windows.

quint32 OSVersionWord()
{
    const SPlatformProfile &profile = GetPlatformProfile();
    return (2u << 16) | (quint32(profile.minorVersion & 0xFF) << 8) | quint32(profile.majorVersion & 0xFF);
}

// File times count 100-ns units from 1601-01-01, 11644473600 seconds before the Unix epoch.
constexpr quint64 EPOCH_DIFFERENCE_100NS = 116444736000000000ull;

} // namespace

const QUuid CSummaryInfo::FMTID_SUMMARY_INFORMATION(
    0xF29F85E0, 0x4FF9, 0x1068, 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9);
const QString CSummaryInfo::STREAM_NAME = u"\x05SummaryInformation"_s;

CSummaryInfo::CSummaryInfo()
{
    m_propertySet.SetFormatVersion(0);
    m_propertySet.SetOSVersion(OSVersionWord());
    m_propertySet.SetClassId(FMTID_SUMMARY_INFORMATION);
    SetDefaults();
}

void CSummaryInfo::SetDefaults()
{
    m_readFromFile = false;
    m_titleName.reset();
    m_section = m_propertySet.AddSection(FMTID_SUMMARY_INFORMATION);
    m_section->RemoveAll();
    m_section->Set(PID_CODEPAGE, CProperty::EncodeI2(qint16(quint16(AnsiCodePage()))), VT_I2);
    for (quint32 id : {PID_TITLE, PID_SUBJECT, PID_AUTHOR, PID_KEYWORDS, PID_COMMENTS, PID_TEMPLATE, PID_LASTAUTHOR})
        m_section->Set(id, CProperty::EncodeText({}), VT_LPSTR);
    m_section->Set(PID_REVNUMBER, CProperty::EncodeText(u"0"_s), VT_LPSTR);
    // Last saved comes before created: the order other readers have always found.
    for (quint32 id : {PID_EDITTIME, PID_LASTPRINTED, PID_LASTSAVE_DTM, PID_CREATE_DTM})
        m_section->Set(id, CProperty::EncodeFileTime(0), VT_FILETIME);
    for (quint32 id : {PID_PAGECOUNT, PID_WORDCOUNT, PID_CHARCOUNT})
        m_section->Set(id, CProperty::EncodeI4(0), VT_I4);
    m_section->Set(PID_APPNAME, CProperty::EncodeText({}), VT_LPSTR);
    m_section->Set(PID_SECURITY, CProperty::EncodeI4(0), VT_I4);
}

quint64 CSummaryInfo::CurrentFileTime()
{
    return quint64(QDateTime::currentMSecsSinceEpoch()) * 10000 + EPOCH_DIFFERENCE_100NS;
}

const CAnsiCodePage &CSummaryInfo::TextCodePage() const
{
    // The texts of a file from a system of another language stay in the code page it names, which is
    // never changed: they read with their own letters, and what is written joins them in that code page.
    const CProperty *property = m_section->Get(PID_CODEPAGE);
    if (property && property->GetType() == VT_I2 && property->GetValue().size() >= 2) {
        if (const CAnsiCodePage *page =
                CAnsiCodePage::Find(qFromLittleEndian<quint16>(property->GetValue().constData())))
            return *page;
    }
    return ActiveAnsiCodePage();
}

void CSummaryInfo::SetText(quint32 id, const QString &text)
{
    m_section->Set(id, CProperty::EncodeText(text, TextCodePage()), VT_LPSTR);
}

QString CSummaryInfo::GetText(quint32 id) const
{
    const CProperty *property = m_section->Get(id);
    if (!property || (property->GetType() != VT_LPSTR && property->GetType() != VT_BSTR))
        return {};
    QByteArrayView chars = property->Get();
    const qsizetype end = chars.indexOf('\0');
    if (end >= 0)
        chars.truncate(end);
    return TextCodePage().Decode(chars.data(), chars.size());
}

quint64 CSummaryInfo::GetFileTime(quint32 id) const
{
    const CProperty *property = m_section->Get(id);
    if (!property || property->GetType() != VT_FILETIME)
        return 0;
    return qFromLittleEndian<quint64>(property->GetValue().constData());
}

void CSummaryInfo::SetTitle(const QString &name)
{
    // A Title read from a file may come from a system of another language or from another program:
    // an unchanged name leaves it as it is.
    if (m_titleName == name)
        return;
    m_section->Set(PID_TITLE, CProperty::EncodeText(name, ActiveAnsiCodePage()), VT_LPSTR);
    m_titleName = name;
}

void CSummaryInfo::KeepTitleFor(const QString &name)
{
    if (m_readFromFile)
        m_titleName = name;
}

QString CSummaryInfo::GetAuthor() const
{
    return GetText(PID_AUTHOR);
}

void CSummaryInfo::SetLastAuthor(const QString &author)
{
    SetText(PID_LASTAUTHOR, author);
}

void CSummaryInfo::IncrementRevision()
{
    // Like strtoul: leading digits count, anything else reads as 0; the count wraps at 32 bits.
    const QString text = GetText(PID_REVNUMBER).trimmed();
    quint32 revision = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        revision = revision * 10 + quint32(c.digitValue());
    }
    SetText(PID_REVNUMBER, QString::number(revision + 1));
}

void CSummaryInfo::SetPageCount(int count)
{
    m_section->Set(PID_PAGECOUNT, CProperty::EncodeI4(count), VT_I4);
}

void CSummaryInfo::SetAppName(const QString &name)
{
    SetText(PID_APPNAME, name);
}

void CSummaryInfo::StartEditTimeCount(quint64 now)
{
    m_editTimeStart = now;
}

void CSummaryInfo::AddCountToEditTime(quint64 now)
{
    m_section->Set(
        PID_EDITTIME, CProperty::EncodeFileTime(GetFileTime(PID_EDITTIME) + (now - m_editTimeStart)), VT_FILETIME);
}

void CSummaryInfo::RecordCreateDate(quint64 now)
{
    m_section->Set(PID_CREATE_DTM, CProperty::EncodeFileTime(now), VT_FILETIME);
}

void CSummaryInfo::RecordSaveDate(quint64 now)
{
    m_section->Set(PID_LASTSAVE_DTM, CProperty::EncodeFileTime(now), VT_FILETIME);
}

bool CSummaryInfo::WriteToStorage(CStorage *root)
{
    return root && root->WriteStream(STREAM_NAME, m_propertySet.WriteToStream());
}

bool CSummaryInfo::ReadFromStorage(const CStorage *root)
{
    if (!root)
        return false;
    const std::optional<QByteArray> stream = root->ReadStream(STREAM_NAME);
    if (!stream)
        return true;
    if (m_propertySet.ReadFromStream(*stream)) {
        if (CPropertySection *section = m_propertySet.GetSection(FMTID_SUMMARY_INFORMATION)) {
            m_section = section;
            m_readFromFile = true;
            m_titleName.reset();
            return true;
        }
    }
    SetDefaults();
    return false;
}
