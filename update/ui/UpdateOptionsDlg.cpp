/*
 * Shows the stored update choices, lets the user edit them and reports how the dialog ended
 * through its done code. The constructor builds and connects the controls, and OnInitDialog then
 * fills them from the settings store. Check Now and reject go through SaveChoices, which can keep
 * the dialog open, while OnManual ends it without saving. The radio buttons themselves hold the
 * mode: GetMode reads them whenever the fields are enabled or the choices are written.
 */
#include "update/ui/UpdateOptionsDlg.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "update/ui/UpdateApplyDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace Settings {
    // Holds what GetMode returns: 1 for remind, 2 for automatic, 0 for neither.
    constexpr int UPDATES_MODE = 46;
    constexpr int UPDATES_REMIND_INTERVAL = 47;
    constexpr int UPDATES_AUTO_INTERVAL = 48;
    // Seconds since the epoch; 0 means that no time is recorded yet.
    constexpr int UPDATES_LAST_CHECK = 49;
    // Only read here. While it is 0, the first-check text is shown even if a time is already
    // recorded, because SaveChoices also records one without any check having taken place.
    constexpr int UPDATES_FIRST_CHECK = 50;
} // namespace Settings

constexpr unsigned IDS_FIRST_CHECK = 585;
constexpr unsigned IDS_BAD_INTERVAL = 586;
constexpr int MIN_DAYS = 1;
constexpr int MAX_DAYS = 90;
constexpr qint64 SECONDS_PER_DAY = 86400;

QSpinBox *MakeInterval(QWidget *parent, int id)
{
    auto *spin = new QSpinBox(parent);
    SetControlId(spin, id);
    spin->setRange(MIN_DAYS, MAX_DAYS);
    spin->setValue(MIN_DAYS);
    return spin;
}

// The days an interval field holds; 0 when it is empty or not a number from 1 to 90.
int IntervalOf(const QSpinBox *spin)
{
    // The text is parsed instead of asking value(), which stays within the range even while the
    // field is empty. 0 can stand for a bad entry because the smallest valid interval is 1.
    bool ok = false;
    const int days = spin->cleanText().trimmed().toInt(&ok);
    return ok && days >= MIN_DAYS && days <= MAX_DAYS ? days : 0;
}

void SetNumber(int id, int value)
{
    GetSettingsStore().SetValue(id, &value, nullptr);
}

} // namespace

CUpdateOptionsDlg::CUpdateOptionsDlg(bool openedFromMenu, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_openedFromMenu(openedFromMenu)
    , m_topLine(new QLabel(this))
    , m_remind(new QRadioButton(u"&Remind me to check for updates every"_s, this))
    , m_automatic(new QRadioButton(u"&Automatically check for updates every"_s, this))
    , m_none(new QRadioButton(u"N&one (Neither remind me nor automatically check for updates)"_s, this))
    , m_remindInterval(MakeInterval(this, IDC_REMIND_INTERVAL))
    , m_autoInterval(MakeInterval(this, IDC_AUTO_INTERVAL))
    , m_manual(new QPushButton(u"&Manual..."_s, this))
{
    setWindowTitle(u"Product Updates"_s);
    SetControlId(m_topLine, IDC_TOP_LINE);
    SetControlId(m_remind, IDC_REMIND);
    SetControlId(m_automatic, IDC_AUTOMATIC);
    SetControlId(m_none, IDC_NONE);
    SetControlId(m_manual, IDC_MANUAL);
    m_topLine->setTextFormat(Qt::PlainText);
    m_topLine->setWordWrap(true);
    SetLineLength(m_topLine, PARAGRAPH_CHARS);

    auto *group = new QGroupBox(u"Product update options"_s, this);
    // Adding the radio buttons to this grid makes the group box their parent. Radio buttons
    // exclude each other only among siblings, so all three must stay in the same parent.
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_remind, 0, 0);
    grid->addWidget(m_remindInterval, 0, 1);
    grid->addWidget(new QLabel(u"day(s)"_s, group), 0, 2);
    grid->addWidget(m_automatic, 1, 0);
    grid->addWidget(m_autoInterval, 1, 1);
    grid->addWidget(new QLabel(u"day(s)"_s, group), 1, 2);
    grid->addWidget(m_none, 2, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    // Each interval follows its own choice, as the rows read.
    setTabOrder(m_remind, m_remindInterval);
    setTabOrder(m_remindInterval, m_automatic);
    setTabOrder(m_automatic, m_autoInterval);
    setTabOrder(m_autoInterval, m_none);

    auto *checkNow = new QPushButton(u"Check &Now..."_s, this);
    SetControlId(checkNow, IDOK);
    checkNow->setDefault(true);
    auto *history = new QPushButton(u"H&istory..."_s, this);
    SetControlId(history, IDC_HISTORY);
    auto *close = new QPushButton(u"C&lose"_s, this);
    SetControlId(close, IDCANCEL);
    auto *help = new QPushButton(u"&Help"_s, this);
    SetControlId(help, 1176);
    setTabOrder(m_none, checkNow);
    setTabOrder(checkNow, m_manual);
    setTabOrder(m_manual, history);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(checkNow);
    buttons->addWidget(m_manual);
    buttons->addWidget(history);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_topLine);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Changing the choice fires toggled for the button that goes off as well as for the one that
    // comes on. UpdateEnabling works from the current state, so running twice does no harm.
    for (QRadioButton *radio : {m_remind, m_automatic, m_none})
        connect(radio, &QRadioButton::toggled, this, &CUpdateOptionsDlg::UpdateEnabling);
    connect(checkNow, &QPushButton::clicked, this, &CUpdateOptionsDlg::OnCheckNow);
    connect(m_manual, &QPushButton::clicked, this, &CUpdateOptionsDlg::OnManual);
    // The viewer is looked up at the click, so it may be set after construction; without one the
    // button does nothing.
    connect(history, &QPushButton::clicked, this, [this] {
        if (m_showHistory)
            m_showHistory();
    });
    // Escape and the window's own close button also arrive at reject, so they save and validate
    // just as Close does.
    connect(close, &QPushButton::clicked, this, &CUpdateOptionsDlg::reject);
}

void CUpdateOptionsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    CSettingsStore &settings = GetSettingsStore();
    // Any stored value other than 1 or 2 selects None further down.
    const int mode = settings.GetNumber(Settings::UPDATES_MODE);
    // The spin box clamps to its range: a stored 0 appears as 1 and a stored 120 as 90.
    m_remindInterval->setValue(settings.GetNumber(Settings::UPDATES_REMIND_INTERVAL));
    m_autoInterval->setValue(settings.GetNumber(Settings::UPDATES_AUTO_INTERVAL));
    m_lastCheck = settings.GetNumber(Settings::UPDATES_LAST_CHECK);
    const bool checkedBefore = settings.GetNumber(Settings::UPDATES_FIRST_CHECK) != 0;
    if (m_lastCheck != 0 && checkedBefore) {
        // Whole days, rounded down: 200000 seconds give 2, and a check less than a day ago gives
        // 0.
        const qint64 days = (QDateTime::currentSecsSinceEpoch() - m_lastCheck) / SECONDS_PER_DAY;
        m_topLine->setText(u"The last time you checked for product updates was %1 day(s) ago. Would you like to "
                           "connect to the Internet and check for updates now?"_s.arg(days));
    } else
        m_topLine->setText(LoadResString(IDS_FIRST_CHECK));
    (mode == 1 ? m_remind : mode == 2 ? m_automatic : m_none)->setChecked(true);
    m_manual->setEnabled(m_openedFromMenu);
    // toggled fires only on a change, so this call also covers a button that was already on.
    UpdateEnabling();
}

int CUpdateOptionsDlg::GetMode() const
{
    return m_remind->isChecked() ? 1 : m_automatic->isChecked() ? 2 : 0;
}

void CUpdateOptionsDlg::UpdateEnabling()
{
    m_remindInterval->setEnabled(GetMode() == 1);
    m_autoInterval->setEnabled(GetMode() == 2);
}

bool CUpdateOptionsDlg::SaveChoices()
{
    // Both fields are read before anything is written, so a bad interval leaves all settings as
    // they were.
    const int remind = IntervalOf(m_remindInterval);
    const int automatic = IntervalOf(m_autoInterval);
    // Both intervals must be right, also the one the chosen mode does not use.
    if (remind == 0 || automatic == 0) {
        PromptMessage(IDS_BAD_INTERVAL, PromptButtons::MB_OK);
        (remind == 0 ? m_remindInterval : m_autoInterval)->setFocus();
        // The focus is on the first wrong field, and the false result makes the caller leave the
        // dialog open.
        return false;
    }
    SetNumber(Settings::UPDATES_MODE, GetMode());
    SetNumber(Settings::UPDATES_REMIND_INTERVAL, remind);
    SetNumber(Settings::UPDATES_AUTO_INTERVAL, automatic);
    // The first interval counts from the first time the choices were saved.
    if (m_lastCheck == 0)
        SetNumber(Settings::UPDATES_LAST_CHECK, int(QDateTime::currentSecsSinceEpoch()));
    return true;
}

void CUpdateOptionsDlg::OnCheckNow()
{
    if (SaveChoices())
        done(IDOK);
}

void CUpdateOptionsDlg::reject()
{
    if (SaveChoices())
        done(IDCANCEL);
}

void CUpdateOptionsDlg::OnManual()
{
    // Saying no, having no chooser or choosing no file returns to the open dialog with nothing
    // changed.
    CUpdateApplyDlg apply(this);
    if (apply.exec() != CUpdateApplyDlg::IDYES || !m_choosePackage)
        return;
    const QString path = m_choosePackage();
    if (path.isEmpty())
        return;
    // Stored before done, because the caller reads GetPackagePath once the dialog has ended with
    // IDYES.
    m_packagePath = path;
    done(IDYES);
}
