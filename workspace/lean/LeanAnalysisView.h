#pragma once

#include <QList>
#include <QWidget>

class CListCtrlOD;
class CThemeButton;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The controls the sub-process pane shows under its list in the Lean Analysis view: a button per
// sub-process type that adds one in a click, the totals table under the buttons (per type and over
// all, for both lean values and the count), the Analysis menu that sets what the values measure and
// the unit of distances, and Help. The pane does the work; the view shows and asks.
class CLeanAnalysisView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IDC_OPERATIONS = 1626;
    static constexpr int IDC_TRANSPORT = 1627;
    static constexpr int IDC_INSPECT = 1628;
    static constexpr int IDC_DELAY = 1629;
    static constexpr int IDC_STORE = 1630;
    static constexpr int IDC_DOCUMENT = 1631;
    static constexpr int IDC_OTHER = 1632;
    static constexpr int IDC_TOTALS_LABEL = 1633;
    static constexpr int IDC_ALL = 1635;
    static constexpr int IDC_UNITS = 1636;
    static constexpr int IDC_TOTALS = 1052;
    static constexpr int IDC_ANALYSIS = 1008;
    static constexpr int IDC_HELP = 1009;
    // Menu 1231.
    static constexpr int ID_TIME_DISTANCE = 33013;
    static constexpr int ID_WORK_WAIT_TIME = 33014;
    static constexpr int ID_TIME_PATTERN = 33018;
    static constexpr int ID_FEET = 33019;
    static constexpr int ID_METERS = 33020;
    static constexpr int ID_INCHES = 33021;
    static constexpr int ID_CENTIMETERS = 33022;
    static constexpr unsigned HELP_TOPIC = 40001;

    explicit CLeanAnalysisView(QWidget *parent = nullptr);

    // The menu marks, the time pattern and the totals table's labels and units, for the open
    // analysis's configuration and unit.
    void UpdateTitles();
    // Recomputes the totals of the open analysis and shows them.
    void ShowTotals();

    CListCtrlOD &GetTotals() const { return *m_totals; }
    QMenu &GetAnalysisMenu() const { return *m_menu; }

Q_SIGNALS:
    // A type button was pressed: add a sub-process of that type.
    void AddTypeRequested(int type);
    void ConfigurationRequested(int configuration);
    void DistanceUnitRequested(int unit);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *AddMenuCommand(QMenu *menu, int id, const QString &text);
    // Column 0 reaches to the first type button, columns 1-8 stand under the buttons, 9 takes the rest.
    void AlignColumns();

    QList<CThemeButton *> m_buttons;
    QLabel *m_totalsLabel;
    CListCtrlOD *m_totals;
    QPushButton *m_analysis = nullptr;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_configurationActions;
    QList<QAction *> m_unitActions;
    QAction *m_timePattern = nullptr;
};
