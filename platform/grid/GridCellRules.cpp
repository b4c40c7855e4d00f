#include "platform/grid/GridCellRules.h"

#include <QLocale>

#include "base/LanguageText.h"

namespace {

const QDate kDayZero(1899, 12, 30);

} // namespace

int ChoiceIndexOfText(const QStringList &choices, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (qsizetype k = 0; k < choices.size(); ++k) {
        if (SameText(choices[k], text, Qt::CaseInsensitive))
            return int(k);
    }
    for (qsizetype k = 0; k < choices.size(); ++k) {
        if (choices[k].startsWith(text, Qt::CaseInsensitive))
            return int(k);
    }
    return -1;
}

bool IsValidChoiceText(const QStringList &choices, const QString &text)
{
    return text.isEmpty() || ChoiceIndexOfText(choices, text) >= 0;
}

QString ChoiceTextOfValue(const QStringList &choices, const QString &value)
{
    bool ok = false;
    const qint64 index = value.toLongLong(&ok);
    if (!ok || index < 0 || index >= choices.size())
        return QString();
    return choices[qsizetype(index)];
}

int DayNumberOfDate(const QDate &date)
{
    return date.isValid() ? int(kDayZero.daysTo(date)) : 0;
}

QDate DateOfDayNumber(int dayNumber)
{
    return dayNumber == 0 ? QDate() : kDayZero.addDays(dayNumber);
}

QString FourDigitYearDateFormat(const QString &format)
{
    QString result;
    bool quoted = false;
    for (qsizetype k = 0; k < format.size();) {
        const QChar c = format[k];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++k;
        } else if (!quoted && c == u'y') {
            qsizetype run = 0;
            while (k + run < format.size() && format[k + run] == u'y')
                ++run;
            result += QStringLiteral("yyyy");
            k += run;
        } else {
            result += c;
            ++k;
        }
    }
    return result;
}

QString GridDateFormat()
{
    return FourDigitYearDateFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString DateFormText()
{
    QString form;
    bool quoted = false;
    for (const QChar c : GridDateFormat()) {
        if (c == u'\'')
            quoted = !quoted;
        else
            form += !quoted && (c == u'd' || c == u'y') ? c.toUpper() : c;
    }
    return form;
}

std::optional<int> ParseDayNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    QDate date = QLocale::system().toDate(trimmed, GridDateFormat());
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    // Day 0 is no date, and the days before it are none either.
    const int day = date.isValid() ? DayNumberOfDate(date) : 0;
    if (day <= 0)
        return std::nullopt;
    return day;
}

QString DateTextOfValue(const QString &value)
{
    bool ok = false;
    const int dayNumber = int(value.toDouble(&ok));
    if (!ok || dayNumber <= 0)
        return QString();
    return QLocale::system().toString(DateOfDayNumber(dayNumber), GridDateFormat());
}

QString ShownTextOfValue(GridControlKind kind, const QString &value, const SGridStyle &attributes)
{
    switch (kind) {
    case GridControlKind::DropDownList:
        return ChoiceTextOfValue(attributes.GetChoices(), value);
    case GridControlKind::Date:
        return DateTextOfValue(value);
    case GridControlKind::CheckBox:
        // A box whose state is kept in its attributes holds its caption as its value.
        return attributes.checked ? value : QString();
    default:
        return value;
    }
}
