/*
 * Shows two risk scoring systems side by side and turns the combo box choices into a mapping from
 * the new system's factors to the existing one's. Run() calls Fill(), which loads both lists and
 * the choice rows, and then executes the dialog; accept() collects the choices into m_mapping,
 * which Run() appends to the caller's list. Each combo box item carries its factor number as data,
 * so the result does not depend on the texts shown.
 */
#include "riskscoring/ui/RiskModelConvertDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "library/ui/ItemForm.h"
#include "riskscoring/ConvertDefaultChoice.h"
#include "riskscoring/RiskModel.h"
#include "ui/ListCtrlEx.h"
#include "ui/ListHelpers.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_DIMENSIONS = 2;
constexpr int LIST_CHARS = 45;

CListCtrlEx *MakeSystemList(QWidget *parent, int id)
{
    auto *list = new CListCtrlEx(parent);
    SetControlId(list, id);
    list->SetTwoLineRows(false);
    list->InsertColumn(0, u"Item"_s);
    list->InsertColumn(1, u"Value"_s);
    // The values take the rest of the width, so that names and titles show whole.
    list->header()->setStretchLastSection(true);
    // Every row shows without scrolling: the name, the levels and one row for each factor.
    const int rowHeight = list->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
    const int rows = 2 + CRiskModelConvertDlg::ROWS;
    list->setMinimumSize(
        CharsWidth(list, LIST_CHARS), list->header()->sizeHint().height() + rows * rowHeight + 2 * list->frameWidth());
    return list;
}

// Factor 2 titled "Severity" with 4 levels gives "Factor 2 - Severity (4)".
QString FactorText(int number, const SConvertFactor &factor)
{
    return u"Factor %1 - %2 (%3)"_s.arg(number).arg(factor.title).arg(factor.levelCount);
}

void FillSystemList(CListCtrlEx &list, const CRiskModel &system, const QList<SConvertFactor> &factors)
{
    list.DeleteAllItems();
    QString dimensions;
    system.GetInfo(INFO_DIMENSIONS, 0, 0, 0, &dimensions);
    auto add = [&list](const QString &item, const QString &value) {
        const int row = list.InsertItem(list.GetItemCount(), item);
        list.SetItemText(row, 1, value);
    };
    add(u"Name:"_s, system.GetName());
    add(u"Levels:"_s, dimensions);
    for (int k = 0; k < factors.size(); ++k)
        add(u"Factor %1:"_s.arg(k + 1), u"%1 (%2)"_s.arg(factors[k].title).arg(factors[k].levelCount));
    // Done after the rows are in, because the width follows from their texts.
    list.setColumnWidth(0, ListCtrlContentWidth(list, 0, true));
}

} // namespace

CRiskModelConvertDlg::CRiskModelConvertDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_existing(MakeSystemList(this, IDC_EXISTING_LIST))
    , m_new(MakeSystemList(this, IDC_NEW_LIST))
{
    setWindowTitle(u"Risk Scoring System Conversion"_s);
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QGridLayout;
    auto *existingLabel = new QLabel(u"Existing Risk Scoring System:"_s, this);
    auto *newLabel = new QLabel(u"New Risk Scoring System:"_s, this);
    lists->addWidget(existingLabel, 0, 0);
    lists->addWidget(m_existing, 1, 0);
    lists->addWidget(newLabel, 0, 1);
    lists->addWidget(m_new, 1, 1);
    layout->addLayout(lists);

    auto *rows = new QGridLayout;
    for (int k = 0; k < ROWS; ++k) {
        m_sources[k] = new QComboBox(this);
        SetControlId(m_sources[k], IDC_SOURCE_FIRST + k);
        m_targets[k] = new QLineEdit(this);
        SetReadOnlyLook(m_targets[k]);
        SetControlId(m_targets[k], IDC_TARGET_FIRST + k);
        rows->addWidget(m_sources[k], k, 0);
        rows->addWidget(new QLabel(u" >> "_s, this), k, 1);
        rows->addWidget(m_targets[k], k, 2);
    }
    // The two outer columns share the spare width equally; the arrows between them keep their own
    // width.
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(2, 1);
    layout->addLayout(rows);
    auto *note = new QLabel(u"Note: To maintain the integrity of your analysis, conversion of risk factors are only "
                            "allowed if the number of risk factor levels match."_s,
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    AddOkCancel(this, layout);
}

void CRiskModelConvertDlg::Fill(const CRiskModel &source, const CRiskModel &target)
{
    const QList<SConvertFactor> sourceFactors = ConvertFactorsOf(source);
    const QList<SConvertFactor> targetFactors = ConvertFactorsOf(target);
    FillSystemList(*m_existing, source, sourceFactors);
    FillSystemList(*m_new, target, targetFactors);
    const QList<int> choices = DefaultConvertChoices(sourceFactors, targetFactors);
    // Only as many factors as there are rows are offered: two factors give 2, five give 3.
    // accept() reads this many rows, so it is also the length of the mapping.
    m_targetFactors = int(std::min<qsizetype>(targetFactors.size(), ROWS));
    for (int k = 0; k < ROWS; ++k) {
        QComboBox *combo = m_sources[k];
        combo->clear();
        m_targets[k]->clear();
        const bool used = k < m_targetFactors;
        combo->setEnabled(used);
        m_targets[k]->setEnabled(used);
        if (!used)
            continue;
        m_targets[k]->setText(FactorText(k + 1, targetFactors[k]));
        // 0 can stand for "none" because source factors are numbered from 1, which is also why the
        // lookup in sourceFactors below subtracts 1.
        combo->addItem(u"None (selections will be cleared)"_s, 0);
        for (const SConvertCandidate &candidate : ConvertCandidates(sourceFactors, targetFactors, k))
            combo->addItem(
                FactorText(candidate.sourceFactor, sourceFactors[candidate.sourceFactor - 1]), candidate.sourceFactor);
        // findData() gives -1 when the default choice is not among the candidates; std::max turns
        // that into index 0, the "None" item. A row without a default looks up 0 and ends there
        // too.
        combo->setCurrentIndex(std::max(0, combo->findData(k < choices.size() ? choices[k] : 0)));
    }
}

int CRiskModelConvertDlg::Run(const CRiskModel &source, const CRiskModel &target, QList<quint32> &mapping)
{
    Fill(source, target);
    // The caller gets 1 for OK and 2 for any other ending, and on 2 its mapping is left untouched.
    // On OK the numbers are appended to whatever the list already holds, so it should come in
    // empty.
    const int result = exec() == QDialog::Accepted ? 1 : 2;
    if (result == 1)
        mapping.append(m_mapping);
    return result;
}

void CRiskModelConvertDlg::accept()
{
    // Cleared first, so that accepting the same dialog object again does not add to the earlier
    // choices. Rows past m_targetFactors have empty combo boxes and are left out.
    m_mapping.clear();
    for (int k = 0; k < m_targetFactors; ++k)
        m_mapping.append(m_sources[k]->currentData().toUInt());
    CHelpDialog::accept();
}
