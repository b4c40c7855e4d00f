// The text forms of CHazardInfo: a line of the outline, and the detailed block of the text rendering
// that version compare matches between two analyses.

#include "core/records/HazardInfo.h"

#include <algorithm>

#include "base/Codec.h"
#include "core/records/RiskModelBase.h"
#include "core/records/Terminology.h"
#include "core/records/TextOutput.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RISK_LEVELS = 0;
constexpr int RULE_LENGTH = 55;

// The sum of the name's bytes (signed, as stored): the marker that lets version compare pair the blocks
// of one hazard in two analyses adds up the names of the hazard and of its ancestors.
int NameSum(const QString &name)
{
    int sum = 0;
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        for (QChar c : name)
            sum += c.unicode();
        return sum;
    }
    for (const char byte : EncodeAnsi(name))
        sum += qint8(byte);
    return sum;
}

// The lines of the ancestors below the root and their name sum, the same for every hazard of a task:
// made again only when the parent changes.
const CTextOutput::SAncestry &Ancestry(CTextOutput &out, const CQVInfo *parent)
{
    CTextOutput::SAncestry &ancestry = out.Ancestry();
    if (ancestry.parent == parent && parent)
        return ancestry;
    ancestry.parent = parent;
    ancestry.lines.clear();
    ancestry.nameSum = 0;
    for (const CQVInfo *ancestor = parent; ancestor; ancestor = ancestor->GetParent()) {
        ancestry.nameSum += NameSum(ancestor->GetName());
        if (ancestor->GetParent()) {
            ancestry.lines += CTextOutput::Encode(ancestor->GetTypeName());
            ancestry.lines += ": ";
            ancestry.lines += CTextOutput::Encode(ancestor->GetName());
            ancestry.lines += '\n';
        }
    }
    return ancestry;
}

// The factor lines of one phase and the risk level they give. Levels that do not fit the system (a
// file scored with another system) show no name; the system checks every index it is asked about.
void WriteRiskLines(CTextOutput &out, int phase, const std::array<qint32, 3> &levels)
{
    auto line = [&out, phase](int factor, int index) {
        out.AppendLine(out.RiskTitle(phase, factor), out.RiskLevelName(phase, factor, index));
    };
    const int factors = out.RiskFactors(phase);
    line(1, levels[0]);
    line(2, levels[1]);
    if (factors == 3)
        line(3, levels[2]);

    // Only the factors the system has need a level: a two-factor system never sets the third.
    int risk = -1;
    bool complete = factors >= 1 && factors <= 3;
    for (int k = 0; k < factors && complete; ++k)
        complete = levels[size_t(k)] >= 0;
    if (complete) {
        int f1 = levels[0], f2 = levels[1], f3 = levels[2];
        if (!out.RiskModel()->CalcRiskLevel(phase, f1, f2, f3, risk))
            risk = -1;
    }
    line(RISK_LEVELS, risk);
}

void WriteSectionTitle(CTextOutput &out, std::string_view title)
{
    out.Append(std::string_view("\n-- "));
    out.Append(title);
    out.Append(std::string_view(" --\n"));
}

} // namespace

void CHazardInfo::WriteText(CTextOutput &out, bool detailed, int depth) const
{
    if (detailed) {
        WriteDetailedText(out);
        return;
    }
    out.AppendRepeated(' ', 3 * depth);
    out.AppendLine(m_category, GetName());
}

void CHazardInfo::WriteDetailedText(CTextOutput &out) const
{
    const CTextOutput::SAncestry &ancestry = Ancestry(out, GetParent());
    const int sum = NameSum(GetName()) + ancestry.nameSum;

    out.Append(std::string_view("\n\n"));
    out.AppendRepeated('/', RULE_LENGTH);
    out.AppendNumber(sum);
    out.Append('\n');
    out.Append(GetTypeName());
    out.Append(std::string_view(": "));
    out.Append(GetName());
    out.Append(std::string_view(" ("));
    out.Append(m_category);
    out.Append(std::string_view(")\n"));
    out.Append(std::string_view(ancestry.lines));
    out.AppendLine(out.Terminology(CTerminology::KIND_CAUSE, CTerminology::FORM_SINGULAR), m_cause);

    WriteSectionTitle(out, out.Terminology(CTerminology::KIND_INITIAL_ASSESSMENT, CTerminology::FORM_SINGULAR));
    WriteRiskLines(out, 1, m_initialLevels);
    WriteSectionTitle(out, out.Terminology(CTerminology::KIND_MEASURES, CTerminology::FORM_PLURAL));
    out.Append(m_measures);
    out.Append('\n');
    if (out.ShowsFinalAssessment()) {
        WriteSectionTitle(out, out.Terminology(CTerminology::KIND_FINAL_ASSESSMENT, CTerminology::FORM_SINGULAR));
        WriteRiskLines(out, 2, m_finalLevels);
    }

    out.Append(std::string_view("\n-- Status --\n"));
    out.AppendLine(std::string_view("Person Responsible"), m_personResponsible);
    QString status;
    GetStatusText(status);
    out.AppendLine(std::string_view("Status"), status);
    const int days = GetStatusDate();
    const std::string_view date = days != 0 ? out.ShortDate(DateFromDays(days)) : std::string_view();
    if (m_status == STATUS_COMPLETE && !date.empty()) {
        out.AppendLine(std::string_view("Completion Date"), date);
    } else if (m_status == STATUS_ONGOING) {
        QString frequency;
        GetFrequencyText(frequency);
        out.AppendLine(std::string_view("Frequency"), frequency);
    } else if ((m_status == STATUS_TBD || m_status == STATUS_ACTION_ITEM) && !date.empty()) {
        out.AppendLine(std::string_view("Target Date"), date);
    }
    out.AppendLine(std::string_view("Comments"), m_comments);
    out.AppendLine(std::string_view("Reference"), m_reference);
    out.AppendRepeated('\\', RULE_LENGTH);
    out.AppendNumber(sum);
    out.Append('\n');
}
