// The pictures of the date field, the month calendar, the check combo, the image combo and the in-place
// cell editors.

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <QWidget>

#include "core/services/LocaleService.h"
#include "scenes/SceneRegistry.h"
#include "ui/CalendarCombo.h"
#include "ui/CalendarWnd.h"
#include "ui/CheckCombo.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageList.h"
#include "ui/InPlaceEditors.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderCalendar(QSize size, QDate date)
{
    CCalendarWnd calendar;
    calendar.SetDate(date);
    calendar.resize(size);
    return GrabWidget(calendar, size);
}

// A small form with the field in it, and the field's drop-down drawn where it drops: below the
// field, one pixel to the left.
QImage RenderDropped(const QString &label, CDropButtonEdit *field, QWidget &form, QWidget *dropDown)
{
    auto *layout = new QFormLayout(&form);
    layout->addRow(label, field);
    const QImage formImage = GrabWidget(form, QSize(300, 60));
    dropDown->show(); // lays the list out at its own size
    const QImage dropImage = GrabWidget(*dropDown, dropDown->size());
    const QPoint at = field->mapTo(&form, QPoint(-1, field->height() + 1));
    QImage image(std::max(formImage.width(), at.x() + dropImage.width()) + 8,
        std::max(formImage.height(), at.y() + dropImage.height()) + 8,
        QImage::Format_ARGB32);
    image.fill(form.palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawImage(0, 0, formImage);
    painter.drawImage(at, dropImage);
    return image;
}

QImage RenderCalendarCombo(const SSceneContext &)
{
    CScopedLocaleService locale;
    QWidget form;
    auto *field = new CCalendarCombo(&form);
    field->SetText(u"14.03.2024"_s);
    field->GetCalendar()->SetDate({2024, 3, 14});
    field->GetCalendar()->SetBorderStyle(3);
    return RenderDropped(u"Date of assessment:"_s, field, form, field->GetCalendar());
}

QImage RenderCheckCombo(const SSceneContext &)
{
    QWidget form;
    auto *field = new CCheckCombo(&form, 0x3);
    CCheckComboList *list = field->GetList();
    const QStringList texts = {u"Mechanical"_s,
        u"Electrical"_s,
        u"Thermal"_s,
        u"Noise"_s,
        u"Vibration"_s,
        u"Radiation"_s,
        u"Material"_s,
        u"Ergonomic"_s,
        u"Slipping"_s,
        u"Pressure"_s,
        u"Fire"_s,
        u"Other"_s};
    for (const QString &text : texts)
        list->AddItem(text);
    list->ClearAll(-1);
    list->SetItemChecked(1, true);
    list->SetItemChecked(4, true);
    list->resize(360, 150);
    return RenderDropped(u"Hazard types:"_s, field, form, list);
}

QImage RenderDateFieldStates(const SSceneContext &)
{
    CScopedLocaleService locale;
    QWidget form;
    auto *layout = new QFormLayout(&form);
    const auto add = [&](const QString &label, bool enabled, bool readOnly) {
        auto *field = new CCalendarCombo(&form);
        field->SetText(u"01.10.2025"_s);
        field->setEnabled(enabled);
        field->SetReadOnly(readOnly);
        layout->addRow(label, field);
    };
    add(u"Normal:"_s, true, false);
    add(u"Read-only:"_s, true, true);
    add(u"Disabled:"_s, false, false);
    auto *check = new CCheckCombo(&form, 0x3);
    check->GetList()->ClearAll(-1);
    layout->addRow(u"Check combo:"_s, check);
    return GrabWidget(form, QSize(260, 130));
}

// Image combos: enabled and disabled, on the same two coloured images.
QImage RenderImageCombos(const SSceneContext &)
{
    QPixmap strip(32, 16);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(QRect(2, 2, 12, 12));
    painter.setBrush(QColor(40, 140, 60));
    painter.drawRect(QRect(18, 3, 11, 10));
    painter.end();
    QWidget form;
    auto *layout = new QFormLayout(&form);
    for (const bool enabled : {true, false}) {
        auto *combo = new CImageComboBox(&form);
        combo->SetImageList(new CImageList(strip, 16, qRgb(255, 0, 255)));
        combo->AddItem(u"Crushing hazard"_s, 0);
        combo->AddItem(u"Guard fitted"_s, 1);
        combo->setCurrentIndex(enabled ? 0 : 1);
        combo->setEnabled(enabled);
        layout->addRow(enabled ? u"Enabled:"_s : u"Disabled:"_s, combo);
    }
    return GrabWidget(form, QSize(260, 80));
}

// A report list with an edit over one cell and a choice combo over another.
QImage RenderInPlaceEditors(const SSceneContext &)
{
    QTreeWidget list;
    list.setRootIsDecorated(false);
    list.setHeaderLabels({u"Hazard"_s, u"Severity"_s, u"Measure"_s});
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{u"Crushing"_s, u"High"_s, u"Fixed guard"_s}));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{u"Cutting"_s, u"Medium"_s, u"Two-hand control"_s}));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{u"Noise"_s, u"Low"_s, u"Hearing protection"_s}));
    list.resize(380, 120);
    list.header()->resizeSection(0, 110);
    list.header()->resizeSection(1, 90);
    list.show();
    QWidget *viewport = list.viewport();
    const QRect editCell = list.visualRect(list.model()->index(0, 2));
    new CInPlaceEdit(0, 2, u"Fixed guard, interlocked"_s, {}, viewport, editCell);
    const QRect comboCell = list.visualRect(list.model()->index(1, 1));
    auto *combo = new CInPlaceCombo(1, 1, {u"Low"_s, u"Medium"_s, u"High"_s}, viewport, comboCell);
    combo->setCurrentIndex(1);
    return GrabWidget(list, QSize(380, 120));
}

void RegisterCalendarScenes(CSceneRegistry &registry)
{
    registry.Add(u"calendar"_s, [](const SSceneContext &) { return RenderCalendar({180, 160}, {2024, 3, 14}); });
    registry.Add(u"calendar-wide"_s, [](const SSceneContext &) { return RenderCalendar({320, 160}, {2038, 2, 28}); });
    registry.Add(u"calendar-combo-dropped"_s, RenderCalendarCombo);
    registry.Add(u"check-combo-dropped"_s, RenderCheckCombo);
    registry.Add(u"drop-button-edits"_s, RenderDateFieldStates);
    registry.Add(u"image-combos"_s, RenderImageCombos);
    registry.Add(u"in-place-editors"_s, RenderInPlaceEditors);
}

const CSceneRegistration registration(&RegisterCalendarScenes);

} // namespace
