/*
 * Works out how far a window can shrink and reports a dialog that, even then, does not fit the
 * given area with its frame.
 */
#include "scenes/DialogFit.h"

#include <QDialog>
#include <QLayout>
#include <QWidget>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QString SizeInWords(QSize size)
{
    return u"%1 x %2"_s.arg(size.width()).arg(size.height());
}

} // namespace

QSize SmallestWindowSize(const QWidget &window, QSize area, QSize frame)
{
    // Controls placed by hand follow the window's size as it decides (see CControlLayout): only a minimum
    // it sets holds it back.
    QSize smallest = window.minimumSize();
    // Width and height are raised separately: a minimum of 300 x 500 and a layout needing 400 x
    // 200 give 400 x 500.
    if (const QLayout *layout = window.layout())
        smallest = smallest.expandedTo(layout->totalMinimumSize());
    if (window.hasHeightForWidth()) {
        // Wrapped text usually needs less height when wider, so the height is taken at the widest
        // content: 960 - 4 = 956, or more if the minimum width is larger.
        const int width = std::max(smallest.width(), area.width() - frame.width());
        smallest.setHeight(std::max(smallest.height(), window.heightForWidth(width)));
    }
    return smallest;
}

QStringList DialogLargerThan(const QWidget &window, QSize area, QSize frame)
{
    if (!qobject_cast<const QDialog *>(&window) && window.windowType() != Qt::Dialog)
        return {};
    const QSize smallest = SmallestWindowSize(window, area, frame);
    const QSize framed = smallest + frame;
    // An exact fit passes: 956 x 672 with a 4 x 32 frame fills 960 x 704.
    if (framed.width() <= area.width() && framed.height() <= area.height())
        return {};
    // One arg call fills all the places together, so a "%3" within a window title stays as text.
    return {u"%1 \"%2\": smallest %3, with the frame %4, larger than %5"_s.arg(
        QString::fromLatin1(window.metaObject()->className()),
        window.windowTitle(),
        SizeInWords(smallest),
        SizeInWords(framed),
        SizeInWords(area))};
}
