#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include "core/services/DateText.h"

// What the text forms of the records need of the user's locale: separators, number and date forms.
// Every locale-dependent text of the data model goes through the service in place, so that tests
// install a fixed profile and get the same texts on every machine.
class ILocaleService
{
public:
    virtual ~ILocaleService() = default;

    // Never empty: a point or a colon stands in when the locale gives none.
    virtual QString GetDecimalSeparator() const = 0;
    virtual QString GetTimeSeparator() const = 0;
    // value with that many decimals, the locale's digit grouping and decimal separator.
    virtual QString FormatNumber(double value, int decimals) const = 0;
    // The date in the locale's short or long form; the short form always has a four-digit year.
    virtual QString FormatDate(QDate date, bool longForm) const = 0;
    // The order of day, month and year in the locale's short date.
    virtual DateOrder GetDateOrder() const = 0;

    // A date alone, written in the locale's order with a year of two or four digits (ParseDateText);
    // invalid when the text is not one.
    QDate ParseShortDate(const QString &text) const { return ParseDateText(text, GetDateOrder()); }
};

// While one lives on a thread, the user's locale service formats dates with the locale as it was when
// the scope began instead of making the default QLocale at every call, which costs more than finding a
// cached text: storing an analysis formats the status date of every hazard, and the locale does not
// change within one store.
class CLocaleScope
{
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    const QLocale m_locale;
    const QLocale *const m_previous;
};

// The user's locale: QLocale() as it is at each call.
class CSystemLocaleService final : public ILocaleService
{
public:
    QString GetDecimalSeparator() const override;
    QString GetTimeSeparator() const override;
    QString FormatNumber(double value, int decimals) const override;
    QString FormatDate(QDate date, bool longForm) const override;
    DateOrder GetDateOrder() const override;
};

// A locale given field by field. The defaults are the profile tests use: they differ from the C
// locale in both separators, so a text that bypasses the service shows.
struct CLocaleProfile
{
    QString decimalSeparator = QStringLiteral(",");
    QString groupSeparator = QStringLiteral(".");
    QString timeSeparator = QStringLiteral(":");
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longDateFormat = QStringLiteral("d MMMM yyyy"); // month names in English
};

class CFixedLocaleService final : public ILocaleService
{
public:
    explicit CFixedLocaleService(CLocaleProfile profile = {})
        : m_profile(std::move(profile))
    {
    }

    QString GetDecimalSeparator() const override { return m_profile.decimalSeparator; }
    QString GetTimeSeparator() const override { return m_profile.timeSeparator; }
    QString FormatNumber(double value, int decimals) const override;
    QString FormatDate(QDate date, bool longForm) const override;
    DateOrder GetDateOrder() const override { return DateOrderOfPattern(m_profile.shortDateFormat); }

    CLocaleProfile &Profile() { return m_profile; }

private:
    CLocaleProfile m_profile;
};

// The service in place; the system locale when nothing was installed.
ILocaleService &GetLocaleService();

// Installs service (not owned; nullptr restores the system locale) and returns the one it replaces.
ILocaleService *InstallLocaleService(ILocaleService *service);

// For tests: installs a fixed profile for the lifetime of the guard.
class CScopedLocaleService
{
public:
    explicit CScopedLocaleService(CLocaleProfile profile = {})
        : m_service(std::move(profile))
        , m_previous(InstallLocaleService(&m_service))
    {
    }
    ~CScopedLocaleService() { InstallLocaleService(m_previous); }
    CScopedLocaleService(const CScopedLocaleService &) = delete;
    CScopedLocaleService &operator=(const CScopedLocaleService &) = delete;

    CLocaleProfile &Profile() { return m_service.Profile(); }

private:
    CFixedLocaleService m_service;
    ILocaleService *m_previous;
};
