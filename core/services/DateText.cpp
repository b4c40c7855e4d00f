/*
 * Reads locale date patterns and short date texts. A pattern is scanned outside its quoted
 * literals to learn the order of day, month and year, or to widen its year. The parser collects
 * three numbers without regard to their meaning, then uses that order to assign them, and leaves
 * the final calendar check to QDate.
 */
#include "core/services/DateText.h"

#include <array>
#include <tuple>
#include <utility>

namespace {

// The pattern's letters outside quoted literals, each with its position.
template <typename Visit>
void ForEachPatternLetter(const QString &pattern, Visit visit)
{
    // A doubled quote toggles this twice and so leaves the state as it was.
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            visit(i, c);
    }
}

bool IsDateSeparator(QChar c)
{
    return c.isSpace() || c.isPunct() || c.isSymbol();
}

} // namespace

DateOrder DateOrderOfPattern(const QString &pattern)
{
    qsizetype day = -1, month = -1, year = -1;
    ForEachPatternLetter(pattern, [&](qsizetype i, QChar c) {
        qsizetype *first = c == u'd' ? &day : c == u'M' ? &month : c == u'y' ? &year : nullptr;
        if (first && *first < 0)
            *first = i;
    });
    if (day < 0 || month < 0 || year < 0)
        return DateOrder::DayMonthYear;
    // "yyyy-MM-dd" has its year at 0, month at 5 and day at 8, so the year comes first; "M/d/yy"
    // has month 0 before day 2.
    if (year < month && year < day)
        return DateOrder::YearMonthDay;
    return month < day ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

QString WithFourDigitYear(const QString &pattern)
{
    QString widened;
    qsizetype run = 0; // 'y' letters just seen outside quotes
    const auto flush = [&] {
        // Two letters become four; other lengths, including an empty run, pass through unchanged.
        widened += QString(run == 2 ? 4 : run, u'y');
        run = 0;
    };
    bool quoted = false;
    for (const QChar c : pattern) {
        if (!quoted && c == u'y') {
            ++run;
            continue;
        }
        flush();
        if (c == u'\'')
            quoted = !quoted;
        widened += c;
    }
    // A pattern that ends in its year, such as "M/d/yy", still has its run pending here.
    flush();
    return widened;
}

int ExpandTwoDigitYear(int year)
{
    if (year < 0 || year >= 100)
        return year;
    return year < 80 ? 2000 + year : 1900 + year;
}

QDate ParseDateText(const QString &text, DateOrder order)
{
    const QString trimmed = text.trimmed();
    std::array<int, 3> numbers{};
    // The lengths tell "07", which is expanded to 2007, from "0007", which stays year 7.
    std::array<qsizetype, 3> digits{};
    int count = 0;
    qsizetype i = 0;
    while (i < trimmed.size()) {
        const QChar c = trimmed.at(i);
        if (c.isDigit()) {
            // A fourth number refuses the text, so "3/15/07 10:30" is not taken for a date.
            if (count == 3)
                return {};
            int value = 0;
            qsizetype length = 0;
            for (; i < trimmed.size() && trimmed.at(i).isDigit(); ++i, ++length) {
                // The limit of four digits also keeps value from overflowing.
                if (length == 4)
                    return {};
                value = value * 10 + trimmed.at(i).digitValue();
            }
            numbers[size_t(count)] = value;
            digits[size_t(count)] = length;
            ++count;
        } else if (IsDateSeparator(c) && count > 0) {
            // Separators may repeat or end the text, as in "15. 3. 2007.", but one before the
            // first number is refused.
            ++i;
        } else {
            return {};
        }
    }
    if (count != 3)
        return {};

    // Where day, month and year stand in the text.
    size_t dayAt = 0, monthAt = 1, yearAt = 2;
    if (order == DateOrder::MonthDayYear)
        std::swap(dayAt, monthAt);
    else if (order == DateOrder::YearMonthDay)
        std::tie(yearAt, monthAt, dayAt) = std::tuple(size_t(0), size_t(1), size_t(2));
    // Read as day-month-year, "2007-3-15" fails here because its first number has four digits.
    if (digits[dayAt] > 2 || digits[monthAt] > 2)
        return {};
    int year = numbers[yearAt];
    if (digits[yearAt] <= 2)
        year = ExpandTwoDigitYear(year);
    else if (digits[yearAt] != 4)
        return {};
    return QDate(year, numbers[monthAt], numbers[dayAt]);
}
