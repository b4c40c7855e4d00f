#include "platform/grid/GridCellRules.h"

#include <QLocale>

namespace {

const QDate kDayZero(1899, 12, 30);

} // namespace

int ChoiceIndexOfText(const QStringList &choices, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (qsizetype k = 0; k < choices.size(); ++k) {
        if (choices[k].compare(text, Qt::CaseInsensitive) == 0)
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

std::optional<int> ParseDayNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = QLocale::system().toDate(trimmed, QLocale::ShortFormat);
    if (date.isValid())
        return DayNumberOfDate(date);
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (ok && number >= 0 && number < 2958466) // up to the last day of year 9999
        return int(number);
    return std::nullopt;
}

QString DateTextOfValue(const QString &value)
{
    bool ok = false;
    const int dayNumber = int(value.toDouble(&ok));
    if (!ok || dayNumber <= 0)
        return QString();
    return QLocale::system().toString(DateOfDayNumber(dayNumber), QLocale::ShortFormat);
}
