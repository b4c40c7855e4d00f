/*
 * Builds the Reports menu from the report catalogue and runs the dialogs that belong to it. A
 * report is known here by its catalogue position: Build turns the position into a command id, and
 * ReportIdAt and IsItemEnabled turn it back into a report when an item is used. The actions come
 * from the caller and are used again at each rebuild, so Build sets their text and icon anew and
 * leaves their deletion to their owner.
 */
#include "app/ui/ReportsMenu.h"

#include <QAction>
#include <QMenu>

#include "core/settings/SettingsStore.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRequest.h"
#include "reports/ui/ReportPageSetupDlg.h"
#include "reports/ui/ReportsDlg.h"
#include "ui/ImageListManager.h"

using namespace Qt::Literals::StringLiterals;

namespace ReportsMenu {

namespace {

    constexpr int SETTING_USE_DEFAULT_ORIENTATION = 106;

    // A report name shown as it is: its "&" is no access key.
    // A number's first digit is its access key; from 10 on that digit is taken by one of 1 to 9, so 10
    // answers its 0 and later numbers none.
    QString MenuText(int number, const QString &name)
    {
        // Number 7 gives "&7", 10 gives "1&0" and 12 gives plain "12"; a name such as "R&D"
        // becomes "R&&D", which Qt shows with one ampersand.
        const QString shown = number < 10 ? u"&%1"_s.arg(number) : number == 10 ? u"1&0"_s : QString::number(number);
        return shown + u' ' + QString(name).replace(u"&"_s, u"&&"_s);
    }

} // namespace

int ReportIdAt(int position)
{
    const CReportCatalog &catalog = GetReportCatalog();
    if (position < 0 || position >= catalog.GetCount())
        return -1;
    return catalog.GetIdAt(position);
}

bool IsItemEnabled(int position, bool analysisOpen)
{
    const int id = ReportIdAt(position);
    // The id is tested first, so a position outside the catalogue is disabled without asking about
    // report -1.
    return id >= 0 && IsReportAvailable(id, analysisOpen);
}

void Build(QMenu &menu, const std::function<QAction *(int id)> &command, const std::function<void(QMenu *)> &onShow)
{
    // Works on a copy of the list, as removing actions changes the menu's own. Old popups and
    // separators are deleted later, from the event loop; report actions are only taken out.
    const QList<QAction *> actions = menu.actions();
    for (qsizetype k = 2; k < actions.size(); ++k) {
        menu.removeAction(actions[k]);
        if (QMenu *popup = actions[k]->menu())
            popup->deleteLater();
        else if (actions[k]->isSeparator())
            actions[k]->deleteLater();
    }
    if (actions.size() < 2)
        menu.addSeparator();

    const CReportCatalog &catalog = GetReportCatalog();
    QList<int> favorites, analysis, summary, list;
    for (int position = 0; position < std::min(catalog.GetCount(), REPORT_ITEM_COUNT); ++position) {
        const int id = catalog.GetIdAt(position);
        // Stays 0 when the look-up sets nothing, and 0 is sorted with Analysis. A favourite is
        // listed once, at the top, whatever its category; a category above 3 gets no item.
        unsigned category = 0;
        catalog.GetCategory(id, category);
        if (catalog.IsFavorite(id))
            favorites << position;
        else if (category == 0 || category == 1)
            analysis << position;
        else if (category == 2)
            summary << position;
        else if (category == 3)
            list << position;
    }
    auto fill = [&](QMenu &target, const QList<int> &positions, bool withImage) {
        // Each list counts from 1, and a position without an action uses up no number. Favourites
        // at positions 0, 9 and 14 are commands 30000, 30009 and 30014, shown as 1, 2 and 3.
        int number = 0;
        for (int position : positions) {
            QAction *action = command(REPORT_ITEM_FIRST + position);
            if (!action)
                continue;
            QString name;
            catalog.GetName(catalog.GetIdAt(position), name);
            action->setText(MenuText(++number, name));
            // The empty icon clears the star of a report that was a favourite at the last build.
            action->setIcon(withImage ? ThemeIcon(u"starred"_s) : QIcon());
            target.addAction(action);
        }
    };
    fill(menu, favorites, true);
    if (!favorites.isEmpty())
        menu.addSeparator();
    const std::pair<const char16_t *, const QList<int> *> popups[] = {
        {u"&Analysis", &analysis}, {u"&Summary", &summary}, {u"&List", &list}};
    for (const auto &[title, positions] : popups) {
        QMenu *popup = menu.addMenu(QString::fromUtf16(title));
        fill(*popup, *positions, false);
        // The popup is the context too, so the connection ends with it at the next rebuild.
        QObject::connect(popup, &QMenu::aboutToShow, popup, [onShow, popup] { onShow(popup); });
    }
}

void RunReportsDialog(const SReportsContext &context, int reportId, QWidget *parent)
{
    CReportsDlg::Run(context, reportId, parent);
}

void RunPrintSetup(QWidget *parent)
{
    CPrinterState &state = GetPrinterState();
    CSettingsStore &store = GetSettingsStore();
    const bool useDefault = store.GetNumber(SETTING_USE_DEFAULT_ORIENTATION) != 0;
    // No report is chosen here: "Use Report Default" keeps the page as the printer has it.
    const int orientation = state.printer ? state.printer->orientation : 1;
    CReportPageSetupDlg dialog(useDefault, orientation, state.printer, state.margins, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only when the dialog was accepted; a cancelled one leaves the printer, the margins
    // and the setting as they were.
    state.printer = dialog.GetPrinter();
    state.margins = dialog.GetMargins();
    const int flag = dialog.GetUseReportDefault() ? 1 : 0;
    store.SetValue(SETTING_USE_DEFAULT_ORIENTATION, &flag, nullptr);
}

} // namespace ReportsMenu
