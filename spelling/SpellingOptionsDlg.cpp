#include "spelling/SpellingOptionsDlg.h"

#include <QVBoxLayout>

#include "spelling/SpellingControls.h"
#include "spelling/SpellingManager.h"

using namespace Qt::Literals::StringLiterals;

CSpellingOptionsDlg::CSpellingOptionsDlg(CSpellingManager &manager, QWidget *parent)
    : CHelpDialog(744, parent)
    , m_manager(manager)
    , m_options(SSpellingOptions::Read(manager))
    , m_panel(new CSpellingOptionsPanel(this))
{
    setWindowTitle(u"Spelling Options"_s);
    setObjectName(u"SPELLING_OPTIONSDLG"_s);
    m_panel->Load(m_options, manager);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addStretch(1);
    layout->addLayout(CreateHelpOkCancelRow(*this, u"&OK"_s));
}

void CSpellingOptionsDlg::accept()
{
    m_panel->Save(m_options);
    m_options.Apply(m_manager);
    CHelpDialog::accept();
}
