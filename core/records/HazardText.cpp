// The text forms of CHazardInfo: a line of the outline, and the detailed block of the text rendering
// that version compare matches between two analyses.

#include "core/records/HazardInfo.h"

#include <QIODevice>

#include "base/Codec.h"
#include "core/records/RiskModelBase.h"
#include "core/records/Terminology.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr int TERMINOLOGY_VARIANT = 1;
// Risk scoring system queries.
constexpr int INFO_FACTORS = 1;
constexpr int INFO_TITLE = 5;
constexpr int INFO_LEVEL_NAME = 8;
constexpr int RISK_LEVELS = 0;

QString Terminology(int kind, int form)
{
    QString text;
    GetTerminology().GetText(kind, TERMINOLOGY_VARIANT, form, &text);
    return text;
}

QString Line(const QString &label, const QString &text)
{
    return label + u": "_s + text + u'\n';
}

// The sum of the name bytes (signed, as stored) of the item and its ancestors: the marker that lets
// version compare pair the blocks of one hazard in two analyses.
int NameSum(const CQVInfo &item)
{
    int sum = 0;
    for (const CQVInfo *p = &item; p; p = p->GetParent()) {
        for (const char c : EncodeAnsi(p->GetName()))
            sum += qint8(c);
    }
    return sum;
}

// The factor lines of one phase and the risk level they give. Levels that do not fit the system (a
// file scored with another system) show no name; the system checks every index it is asked about.
QString RiskLines(const CRiskModelBase *model, int phase, const std::array<qint32, 3> &levels)
{
    auto line = [model, phase](int factor, int index) {
        QString title;
        QString name;
        if (model) {
            model->GetInfo(INFO_TITLE, phase, factor, 0, &title);
            if (index >= 0)
                model->GetInfo(INFO_LEVEL_NAME, phase, factor, index, &name);
        }
        return Line(title, name);
    };
    const int factors = model ? model->GetInfo(INFO_FACTORS, phase, 0, 0, nullptr) : 0;
    QString text = line(1, levels[0]) + line(2, levels[1]);
    if (factors == 3)
        text += line(3, levels[2]);

    // Only the factors the system has need a level: a two-factor system never sets the third.
    int risk = -1;
    bool complete = factors >= 1 && factors <= 3;
    for (int k = 0; k < factors && complete; ++k)
        complete = levels[size_t(k)] >= 0;
    if (complete) {
        int f1 = levels[0], f2 = levels[1], f3 = levels[2];
        if (!model->CalcRiskLevel(phase, f1, f2, f3, risk))
            risk = -1;
    }
    return text + line(RISK_LEVELS, risk);
}

} // namespace

void CHazardInfo::WriteText(QIODevice &file, bool detailed, int depth) const
{
    if (detailed)
        WriteDetailedText(file);
    else
        file.write(EncodeAnsi(QString(3 * depth, u' ') + Line(m_category, GetName())));
}

void CHazardInfo::WriteDetailedText(QIODevice &file) const
{
    const CRiskModelBase *model = GetCurrentRiskModel();
    const QString sum = QString::number(NameSum(*this)) + u'\n';

    QString text = u"\n\n"_s + QString(55, u'/') + sum;
    text += GetTypeName() + u": "_s + GetName() + u" ("_s + m_category + u")\n"_s;
    for (const CQVInfo *ancestor = GetParent(); ancestor && ancestor->GetParent(); ancestor = ancestor->GetParent())
        text += Line(ancestor->GetTypeName(), ancestor->GetName());
    text += Line(Terminology(CTerminology::KIND_CAUSE, CTerminology::FORM_SINGULAR), m_cause);

    text += u"\n-- "_s + Terminology(CTerminology::KIND_INITIAL_ASSESSMENT, CTerminology::FORM_SINGULAR) + u" --\n"_s;
    text += RiskLines(model, 1, m_initialLevels);
    text += u"\n-- "_s + Terminology(CTerminology::KIND_MEASURES, CTerminology::FORM_PLURAL) + u" --\n"_s;
    text += m_measures + u'\n';
    if (GetSettingsStore().GetNumber(SETTING_SHOW_POST_ASSESSMENT) != 0) {
        text += u"\n-- "_s + Terminology(CTerminology::KIND_FINAL_ASSESSMENT, CTerminology::FORM_SINGULAR) + u" --\n"_s;
        text += RiskLines(model, 2, m_finalLevels);
    }

    text += u"\n-- Status --\n"_s;
    text += Line(u"Person Responsible"_s, m_personResponsible);
    QString status;
    GetStatusText(status);
    text += Line(u"Status"_s, status);
    QString date;
    FormatStatusDate(date);
    if (m_status == STATUS_COMPLETE && !date.isEmpty()) {
        text += Line(u"Completion Date"_s, date);
    } else if (m_status == STATUS_ONGOING) {
        QString frequency;
        GetFrequencyText(frequency);
        text += Line(u"Frequency"_s, frequency);
    } else if ((m_status == STATUS_TBD || m_status == STATUS_ACTION_ITEM) && !date.isEmpty()) {
        text += Line(u"Target Date"_s, date);
    }
    text += Line(u"Comments"_s, m_comments);
    text += Line(u"Reference"_s, m_reference);
    text += QString(55, u'\\') + sum;
    file.write(EncodeAnsi(text));
}
