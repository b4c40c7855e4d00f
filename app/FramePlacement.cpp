/*
 * Keeps the main window's placement and bar states in the registry and works out where a frame
 * fits on the screens. The store turns text and flags into an SFramePlacement and back, while the
 * geometry functions work purely on their arguments. PlaceOnScreens chooses an area and leaves the
 * moving to FitFrameInto. The stored right and bottom edges are exclusive but QRect's are
 * inclusive, so the conversions between them must keep the difference of one.
 */
#include "app/FramePlacement.h"

#include <QStringList>

#include <algorithm>

#include "core/settings/Registry.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString SectionKey()
{
    return u"Software\\%1\\%2\\Main Window"_s.arg(CSettingsStore::GetCompanyKey(), CSettingsStore::GetProfileName());
}

bool ReadFlag(const QString &entry, bool absent)
{
    const std::optional<quint32> value = GetRegistry().ReadNumber(RegistryRoot::CurrentUser, SectionKey(), entry);
    // A missing entry gives the caller's default; a stored number counts as true unless it is 0.
    return value ? *value != 0 : absent;
}

void WriteFlag(const QString &entry, bool value)
{
    GetRegistry().WriteNumber(RegistryRoot::CurrentUser, SectionKey(), entry, value ? 1 : 0);
}

} // namespace

std::optional<QRect> ParsePlacementRect(const QString &text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        numbers[k] = parts[k].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // "0100 0050 0900 0650" becomes a right edge of 899 and a bottom edge of 649, hence 800 x 600.
    // Without the -1 the window would grow by one pixel with every load and save.
    const QRect rect(QPoint(numbers[0], numbers[1]), QPoint(numbers[2] - 1, numbers[3] - 1));
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

QString FormatPlacementRect(const QRect &rect)
{
    return QString::asprintf(
        "%04d %04d %04d %04d", rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

QRect PlaceOnScreens(const QRect &rect, const QList<QRect> &areas, const QRect &primary)
{
    // Stays the primary area when no candidate overlaps, since an empty intersection has size 0
    // and never exceeds shared. On a tie the earlier candidate wins.
    QRect area = primary;
    qint64 shared = 0;
    for (const QRect &candidate : areas) {
        const QRect common = candidate.intersected(rect);
        const qint64 size = qint64(common.width()) * common.height();
        if (size > shared) {
            shared = size;
            area = candidate;
        }
    }
    // No value from FitFrameInto means that the rectangle already lies inside, so it is used
    // unchanged.
    return FitFrameInto(rect, area).value_or(rect);
}

QSize WorkingFrameSize(int logicalDpiX, int logicalDpiY)
{
    // Multiplying before dividing keeps the fraction of the scale: 120 dots per inch give 1600 x
    // 1175, where 120 / 96 alone would round down to 1.
    return QSize(1280 * logicalDpiX / 96, 940 * logicalDpiY / 96);
}

QSize MinimumFrameSize(int logicalDpiX, int logicalDpiY, const QSize &room)
{
    const QSize working = WorkingFrameSize(logicalDpiX, logicalDpiY);
    // At 96 dots per inch, room of 1366 x 768 gives 1280 x 0: the width fits, the height of 940
    // does not.
    return QSize(working.width() <= room.width() ? working.width() : 0,
        working.height() <= room.height() ? working.height() : 0);
}

std::optional<QRect> FitFrameInto(const QRect &frame, const QRect &area)
{
    if (area.contains(frame))
        return std::nullopt;
    // The size is cut first because std::clamp needs its lower bound not to exceed its upper one,
    // which a frame larger than area would violate. In an area from 0 to 1919, a frame 800 wide at
    // 1500 then moves to 1920 - 800 = 1120.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

SFramePlacement PlacementOfWindow(const QRect &normal, bool minimised, bool maximised, bool restoresToMaximised)
{
    SFramePlacement placement;
    placement.normal = normal;
    placement.icon = minimised;
    placement.max = minimised ? restoresToMaximised : maximised;
    return placement;
}

std::optional<SFramePlacement> CFramePlacementStore::Load() const
{
    const std::optional<QString> text = GetRegistry().ReadText(RegistryRoot::CurrentUser, SectionKey(), u"Rect"_s);
    if (!text || text->isEmpty())
        return std::nullopt;
    // The rectangle decides whether there is a placement at all; the flags are read only after it
    // parses, and each defaults to false.
    const std::optional<QRect> rect = ParsePlacementRect(*text);
    if (!rect)
        return std::nullopt;
    SFramePlacement placement;
    placement.normal = *rect;
    placement.icon = ReadFlag(u"Icon"_s, false);
    placement.max = ReadFlag(u"Max"_s, false);
    return placement;
}

void CFramePlacementStore::Save(const SFramePlacement &placement)
{
    GetRegistry().WriteText(RegistryRoot::CurrentUser, SectionKey(), u"Rect"_s, FormatPlacementRect(placement.normal));
    WriteFlag(u"Icon"_s, placement.icon);
    WriteFlag(u"Max"_s, placement.max);
}

bool CFramePlacementStore::GetBarVisible(const QString &entry) const
{
    // A bar with no stored state counts as visible.
    return ReadFlag(entry, true);
}

void CFramePlacementStore::SetBarVisible(const QString &entry, bool visible)
{
    WriteFlag(entry, visible);
}
