#include "assessment/AssessRowRecord.h"

#include <algorithm>

QString CAssessSortKey::Text() const
{
    // As "%05d" prints it, without a formatted print.
    char16_t digits[12];
    qsizetype length = 0;
    for (quint32 n = quint32(std::max(m_rowNumber, 0)); n != 0 || length < 5; n /= 10)
        digits[length++] = char16_t(u'0' + n % 10);
    std::reverse(digits, digits + length);
    return QString(reinterpret_cast<const QChar *>(digits), length);
}
