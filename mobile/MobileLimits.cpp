/*
 * Turns rows of the shared limit table into text for messages and the log, with compile-time
 * checks that the table fits its enum. Both describing functions fetch a row, format its numbers
 * by unit and fill a string resource.
 */
#include "mobile/MobileLimits.h"

#include <iterator>

#include <QLocale>

#include "core/records/PhotoAttachments.h"
#include "core/services/StringTable.h"
#include "mobile/Logging.h"
#include "mobile/MobileStringIds.h"

using namespace Qt::Literals::StringLiterals;

// The header repeats this number as a literal, so a change to either constant alone stops the
// build.
static_assert(MAX_IMPORTED_PHOTOS == MAX_PHOTO_NUMBER);

namespace {

// The table lists each limit at the place of its value.
constexpr bool InEnumOrder()
{
    for (size_t k = 0; k < std::size(MOBILE_LIMITS); ++k) {
        if (size_t(MOBILE_LIMITS[k].limit) != k)
            return false;
    }
    // Catches rows missing at the end, which the loop cannot see; an enumerator added after Photos
    // must take its place here.
    return std::size(MOBILE_LIMITS) == size_t(EMobileLimit::Photos) + 1;
}
static_assert(InEnumOrder());

QString FormatAmount(const SMobileLimit &limit, qint64 amount)
{
    if (!limit.bytes)
        return QString::number(amount);
    if (amount < 1024)
        return amount == 1 ? u"1 byte"_s : u"%1 bytes"_s.arg(amount);
    // The C locale keeps the decimal point fixed: 67108864 gives "64.0 MiB".
    return QLocale::c().formattedDataSize(amount, 1, QLocale::DataSizeIecFormat);
}

} // namespace

const SMobileLimit &GetMobileLimit(EMobileLimit limit)
{
    return MOBILE_LIMITS[size_t(limit)];
}

QString DescribeMobileLimit(EMobileLimit limit)
{
    const SMobileLimit &known = GetMobileLimit(limit);
    return FormatResString(IDS_MOBILE_LIMIT, {LoadResString(known.labelId), FormatAmount(known, known.maximum)});
}

QString DescribePastMobileLimit(EMobileLimit limit, qint64 amount)
{
    const SMobileLimit &known = GetMobileLimit(limit);
    // Expects amount above the maximum: 4100 entries against 4096 give an excess of 4.
    return FormatResString(IDS_MOBILE_LIMIT_PASSED,
        {LoadResString(known.labelId),
            FormatAmount(known, amount),
            FormatAmount(known, amount - known.maximum),
            FormatAmount(known, known.maximum)});
}

void WarnPastMobileLimit(const char *what, EMobileLimit limit)
{
    qCWarning(lcMobile).noquote() << what << "refused, past a limit:" << DescribeMobileLimit(limit);
}
