/*
 * Describes the guidance and checklist panes as data: each entry lists the texts, links and
 * controls of one topic and binds the input controls to fields of the record. Small helpers fill
 * the structs, BuildTable lists the panes, and GetAMPaneTable builds that list once and shares it.
 * FindAMPaneEntry picks a pane by node, and AMControlStates works out from a record which controls
 * of a pane are enabled. The enabling rules repeat control ids and record slots from the table, so
 * the two have to be changed together.
 */
#include "altmethod/AMPaneTable.h"

#include "altmethod/AMNodeTable.h"

using namespace Qt::Literals::StringLiterals;
using AMField::Int;
using AMField::IntAt;
using AMField::Text;
using AMField::TextAt;
using A = CAltMethodInfo;

namespace {

// Heads a free-text edit that explains the run of checks above it. A pane with several such runs
// repeats this text, each time under a different static id.
const QString EXPLAIN = u"Please provide additional detail and/or explanation regarding the selections:"_s;
const QString INTRO = u"Check the following items as applicable:"_s;
const QString DESCRIBE = u"Describe:"_s;
// Control ids are unique only within one pane, so the checklist panes can all give their opening
// static this id. A control is therefore identified by node and id together, not by id alone.
constexpr int IDC_INTRO = 1962;

// The brace list depends on the member order of SAMControl. Members left out keep their defaults,
// so a static has null accessors, target -1 and value 0. The helpers below work the same way, and
// reordering the struct means revisiting all of them.
SAMControl Static(int id, const QString &caption)
{
    return {AMControlKind::Static, id, caption};
}

// controls is stored as target, where -1 means that the check governs no edit. Example: check 1948
// of the best-practices pane passes 1969 and so names the edit below it, while check 1947 there
// passes nothing and keeps -1.
SAMControl Check(int id, AMIntField field, const QString &caption, int controls = -1)
{
    return {AMControlKind::Check, id, caption, field, nullptr, controls};
}

// An edit has no caption of its own; its heading is the Static placed directly before it in the
// list. The nullptr fills intField, which comes before textField in the struct.
SAMControl Edit(int id, AMTextField field)
{
    return {AMControlKind::Edit, id, QString(), nullptr, field};
}

// Filled exactly like Edit, so the kind alone tells the two apart. The list in GetAMSpellTexts
// contains none of these location edits.
SAMControl LocationEdit(int id, AMTextField field)
{
    return {AMControlKind::LocationEdit, id, QString(), nullptr, field};
}

// Radios bound to the same field form one choice, each writing its own value: the pair on the
// risk-assessment pane shares RiskAssessmentSeparate with the values 0 and 1. The -1 for target is
// spelled out because value comes after it in the struct.
SAMControl Radio(int id, AMIntField field, int value, const QString &caption)
{
    return {AMControlKind::Radio, id, caption, field, nullptr, -1, value};
}

// edit has to be the id of an edit in the same pane, since ids repeat across panes. The title
// travels in the caption member. Example: Browse(1938, 1969, ...) puts the chosen path into edit
// 1969.
SAMControl Browse(int id, int edit, const QString &title)
{
    return {AMControlKind::Browse, id, title, nullptr, nullptr, edit};
}

// Shared by the AttachmentLink controls, which stand among the checklist controls, and by the
// feasibility pane's entry in its list of links, so both forms read the same.
const QString ATTACHMENT_LINK = u"Click here to display the File Properties dialog"_s;

SAMControl AttachmentLink(int id)
{
    return {AMControlKind::AttachmentLink, id, ATTACHMENT_LINK};
}

// A leadId of 0 with an empty lead means that no text stands above the link. The overview's web
// site link needs a lead (static 1933) and is therefore written out in full instead of using this
// helper.
SAMLink Topic(int id, unsigned topic, const QString &text)
{
    return {id, AMLinkKind::Topic, topic, text, 0, QString()};
}

SAMControl Banner(int id, const QString &text)
{
    return {AMControlKind::Banner, id, text};
}

// Membership in the box follows from position in the list, not from nesting in the data. Moving a
// control across GroupBegin or GroupEnd moves it into or out of the box, and each begin needs its
// end.
SAMControl GroupBegin(int id, const QString &caption)
{
    return {AMControlKind::GroupBegin, id, caption};
}

// A marker rather than a control, hence id 0 and no caption.
SAMControl GroupEnd()
{
    return {AMControlKind::GroupEnd, 0, QString()};
}

// arg() puts the topic in place of %1, so "Exclusivity" gives "Click here to learn more about
// Exclusivity". The topic has to read well in the middle of a sentence, which is why the review
// pane passes "the Qualified Person" with its article.
QString LearnMore(const QString &topic)
{
    return u"Click here to learn more about %1"_s.arg(topic);
}

const QString SUPPORTING_INFORMATION = u"Click here for supporting information for the use of Alternative Methods"_s;

// Each entry gives node, dialog, title, blocks, links and controls in that order; an empty {}
// stands for no links or no controls. The panes follow the row order of CAMNodeTable, leaving out
// AM_NODE_CONTROL_SYSTEM and AM_NODE_TASKS, which have no entry. A new pane belongs at the
// position of its topic, because callers get the vector in this order.
std::vector<SAMPaneEntry> BuildTable()
{
    std::vector<SAMPaneEntry> table;
    // Only the first block sets left; the other two take the default false and go to the other
    // panel. The flowchart link carries topic 0, because its kind already says what it opens.
    table.push_back({AM_NODE_OVERVIEW,
        25848,
        u"Overview"_s,
        {{1930, u"AMOVERVIEW_BLOCK1"_s, true}, {1931, u"AMOVERVIEW_BLOCK2"_s}, {1986, u"AMOVERVIEW_BLOCK3"_s}},
        {{1980,
             AMLinkKind::Topic,
             40023,
             u"The standards organisation's web site"_s,
             1933,
             u"The standard is available for purchase at:"_s},
            Topic(1981, 40009, u"Click here for a one page summary of this content."_s),
            Topic(1982, 40015, u"Click here to learn more about OSHA and Alternative Methods."_s),
            {1983, AMLinkKind::Flowchart, 0, u"Click here to view the Alternative Method Flowchart"_s, 0, QString()}},
        {Banner(2038,
            u"Caution: improper use of an Alternative Method can injure workers and lead to regulatory "
            u"citations. Document each method carefully and have it reviewed before it is used."_s)}});
    // The description uses a LocationEdit although it names no file, so it takes several lines and
    // Return starts a new one.
    table.push_back({AM_NODE_CONTENT,
        25850,
        u"Content"_s,
        {{1930, u"AMCONTENT_BLOCK1"_s, true}, {1931, u"AMCONTENT_BLOCK2"_s}},
        {},
        {Banner(2024,
             u"Developing an Alternative Method can seem overwhelming. The topics of this wizard guide you "
             u"through it one step at a time."_s),
            Static(1963, u"Please provide a description of your alternative method:"_s),
            LocationEdit(1969, &Text<&A::ContentDescription>)}});
    // The IntAt index is the slot in the record and is independent of the control id: check 1953
    // binds slot 4 and check 1951 slot 5. Renumbering slots to follow the ids would attach a
    // record's values to the wrong statements. The three texts explain slots 0-2, 3-5 and 6-8 in
    // turn.
    table.push_back({AM_NODE_FEASIBILITY,
        25860,
        u"Feasibility of Locking Out"_s,
        {{1930, u"AMFEASIBILITY_BLOCK1"_s}},
        {{2034, AMLinkKind::Attachments, 0, ATTACHMENT_LINK, 0, QString()}},
        {Static(IDC_INTRO, INTRO),
            Check(1947,
                &IntAt<&A::Feasibility, 0>,
                u"Hazardous energy is present because it is required to do the task"_s),
            Check(1948, &IntAt<&A::Feasibility, 1>, u"Lockout device or tagout is not feasible or practical"_s),
            Check(1949,
                &IntAt<&A::Feasibility, 2>,
                u"A documented risk assessment shows the task can be performed with acceptable risk"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &TextAt<&A::FeasibilityText, 0>),
            Check(1950,
                &IntAt<&A::Feasibility, 3>,
                u"Inherent hazards (e.g., thermal, radiation) are unable to be controlled using LOTO"_s),
            Check(1953, &IntAt<&A::Feasibility, 4>, u"Energy is required to maintain equipment in a safe state"_s),
            Check(1951,
                &IntAt<&A::Feasibility, 5>,
                u"Repetitive cycling of an energy isolation device compromises its safe function"_s),
            Static(1964, EXPLAIN),
            Edit(1970, &TextAt<&A::FeasibilityText, 1>),
            Check(1952,
                &IntAt<&A::Feasibility, 6>,
                u"The operation of a standard energy isolation device creates an additional hazard (arc flash, "
                u"slip, trip)"_s),
            Check(1954,
                &IntAt<&A::Feasibility, 7>,
                u"Purging, resetting or restarting the operation requires considerable time / difficulty"_s),
            Check(1955, &IntAt<&A::Feasibility, 8>, u"Other reasons LOTO is not feasible"_s),
            Static(1965, EXPLAIN),
            Edit(1972, &TextAt<&A::FeasibilityText, 2>)}});
    // The fifteen statements are shown out of slot order, in four runs with one text each: slots
    // 2, 3, 4 and 13, then 5-8, then 9-11, then 12, 0, 1 and 14. The last two ids are crossed as
    // well: check 1960 binds slot 14 and check 1961 slot 13. Regroup statements by moving whole
    // Check entries, keeping each caption with its slot.
    table.push_back({AM_NODE_JUSTIFICATION,
        25872,
        u"Justification"_s,
        {{1930, u"AMJUSTIFICATION_BLOCK1"_s}},
        {},
        {Static(IDC_INTRO, INTRO),
            Check(1949, &IntAt<&A::Justification, 2>, u"The Alternative Method reduces the risk of existing hazards"_s),
            Check(1950,
                &IntAt<&A::Justification, 3>,
                u"The Alternative Method improves overall system or machine effectiveness"_s),
            Check(1953, &IntAt<&A::Justification, 4>, u"The Alternative Method enables better machine performance"_s),
            Check(1961,
                &IntAt<&A::Justification, 13>,
                u"The Alternative Method reduces reliance on human factors in eliminating hazards."_s),
            Static(1963, EXPLAIN),
            Edit(1969, &TextAt<&A::JustificationText, 0>),
            Check(1951, &IntAt<&A::Justification, 5>, u"The Alternative Method improves usability"_s),
            Check(1952, &IntAt<&A::Justification, 6>, u"The Alternative Method improves productivity"_s),
            Check(1954, &IntAt<&A::Justification, 7>, u"The Alternative Method improves system durability"_s),
            Check(1955, &IntAt<&A::Justification, 8>, u"The Alternative Method improves maintainability"_s),
            Static(1964, EXPLAIN),
            Edit(1970, &TextAt<&A::JustificationText, 1>),
            Check(1956, &IntAt<&A::Justification, 9>, u"The Alternative Method enables better ability to clean"_s),
            Check(1957, &IntAt<&A::Justification, 10>, u"The Alternative Method presents less ergonomic risk"_s),
            Check(1958, &IntAt<&A::Justification, 11>, u"The Alternative Method has economic benefits"_s),
            Static(1965, EXPLAIN),
            Edit(1972, &TextAt<&A::JustificationText, 2>),
            Check(1959,
                &IntAt<&A::Justification, 12>,
                u"The Alternative Method technology is designed to be used in this application"_s),
            Check(1947,
                &IntAt<&A::Justification, 0>,
                u"The Alternative Method helps meet the regulatory requirements providing a safe working "
                u"environment"_s),
            Check(1948, &IntAt<&A::Justification, 1>, u"The Alternative Method does not introduce new hazards"_s),
            Check(1960, &IntAt<&A::Justification, 14>, u"Additional benefits of the Alternative Method"_s),
            Static(1966, EXPLAIN),
            Edit(1974, &TextAt<&A::JustificationText, 3>)}});
    // RiskAssessmentSeparate steers the group box: radio 1941 sets it to 0 and radio 1942 to 1,
    // and AMControlStates enables the rest of the box only for 1. The radios themselves have to
    // stay out of that rule, or choosing 0 would leave no way back to 1. Check 1947 names edit
    // 1969 as its target, yet whether that edit is enabled depends on the radios, not on this
    // check.
    table.push_back({AM_NODE_RISK_ASSESSMENT,
        25851,
        u"Risk Assessment"_s,
        {{1930, u"AMRISKASSESSMENT_BLOCK1"_s}},
        {},
        {Static(IDC_INTRO, INTRO),
            Check(1949,
                &IntAt<&A::RiskAssessment, 2>,
                u"A documented risk assessment has been performed for the tasks using the Alternative Method"_s),
            Check(1950,
                &IntAt<&A::RiskAssessment, 3>,
                u"The risk assessment demonstrates that risks are reduced to an acceptable level and the "
                u"teammates can perform the work safely"_s),
            GroupBegin(1940, u"Risk Assessment Location"_s),
            Radio(1941,
                &Int<&A::RiskAssessmentSeparate>,
                0,
                u"Use the quillestra risk assessment associated with this file"_s),
            Radio(1942,
                &Int<&A::RiskAssessmentSeparate>,
                1,
                u"The risk assessment for this Alternative Method is documented separately"_s),
            Static(1939, u"File: "_s),
            LocationEdit(1969, &Text<&A::RiskAssessmentLocation>),
            Browse(1938, 1969, u"Select External Risk Assessment"_s),
            Static(1943,
                u"Note: Provide the location or documentation of your risk assessment here. You can also use "
                u"the Browse(...) button to locate your file."_s),
            Check(1947,
                &IntAt<&A::RiskAssessment, 0>,
                u"A risk assessment for the Alternative Method tasks is attached (see below)"_s,
                1969),
            Check(1948,
                &IntAt<&A::RiskAssessment, 1>,
                u"Only the tasks evaluated in the risk assessment can be performed under the Alternative Method"_s),
            Static(1944,
                u"You can also attach your risk assessment to this analysis file via the File Properties "
                u"dialog."_s),
            AttachmentLink(1945),
            GroupEnd()}});
    // Checks 1948 and 1953 each own an edit, 1969 and 1970. The same pairs appear in
    // AMControlStates and in GetAMSpellTexts as slots 1 and 4 of BestPractice, so a changed slot
    // or id has to be carried to both. The other three checks have no text.
    table.push_back({AM_NODE_BEST_PRACTICES,
        25861,
        u"Industry Best Practices"_s,
        {{1930, u"AMBESTPRACTICES_BLOCK1"_s}},
        {Topic(1980, 40013, LearnMore(u"Industry Best Practices"_s))},
        {Static(IDC_INTRO, INTRO),
            Check(1947,
                &IntAt<&A::BestPractice, 0>,
                u"Other companies in the industry use a similar alternative method(s) for the task(s)"_s),
            Check(1948,
                &IntAt<&A::BestPractice, 1>,
                u"The alternative method is consistent with best practices in the industry"_s,
                1969),
            Static(1963, u"Explain How: "_s),
            Edit(1969, &TextAt<&A::BestPracticeText, 0>),
            Check(1949,
                &IntAt<&A::BestPractice, 2>,
                u"There is nothing especially unique or novel about how this Alternative Method is to be used or "
                u"implemented that would cause it to greatly differ from industry best practices"_s),
            Check(1950,
                &IntAt<&A::BestPractice, 3>,
                u"This application is consistent with commonly accepted practices in the industry"_s),
            Check(1953, &IntAt<&A::BestPractice, 4>, u"Other comments"_s, 1970),
            Static(1964, DESCRIBE),
            Edit(1970, &TextAt<&A::BestPracticeText, 1>)}});
    // A single text covers the whole pane, so it is a plain field reached through Text, while the
    // checks are slots of an array reached through IntAt.
    table.push_back({AM_NODE_FUNCTIONAL_SAFETY,
        25873,
        u"Functional Safety"_s,
        {{1930, u"AMFUNSAFETY_BLOCK1"_s}},
        {},
        {Static(IDC_INTRO, INTRO),
            Check(1947,
                &IntAt<&A::FunctionalSafety, 0>,
                u"Functional safety standards have been applied in the design of the control system. (e.g. - "
                u"ANSI B11.26, ISO 13849)"_s),
            Check(
                1948, &IntAt<&A::FunctionalSafety, 1>, u"The control system has been designed by a qualified person"_s),
            Check(1949,
                &IntAt<&A::FunctionalSafety, 2>,
                u"Functional safety principles have been applied to the design and installation of the control "
                u"system. (e.g. - ANSI B11.19)"_s),
            Check(1950,
                &IntAt<&A::FunctionalSafety, 3>,
                u"Details of the control system analysis are in the Technical File, including a description of "
                u"the safety functions, the required reliability, and the system reliability achieved"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &Text<&A::FunctionalSafetyText>)}});
    // The help link has id 1984 here, while the other panes that use LearnMore give theirs 1980.
    // Code that handles links should take the id from the entry instead of assuming one.
    table.push_back({AM_NODE_FAULT_ANNUNCIATION,
        25862,
        u"Fault Annunciation"_s,
        {{1930, u"AMFAULTTOL_BLOCK1"_s}},
        {Topic(1984, 40011, LearnMore(u"Fault Annunciation"_s))},
        {Static(IDC_INTRO, INTRO),
            Check(1947, &IntAt<&A::FaultAnnunciation, 0>, u"The system indicates a safe state to enable access"_s),
            Check(1948,
                &IntAt<&A::FaultAnnunciation, 1>,
                u"The control system alerts the user that a fault within the system has occurred"_s),
            Check(
                1949, &IntAt<&A::FaultAnnunciation, 2>, u"The fault occurrence is obvious as part of the operations"_s),
            Check(1950,
                &IntAt<&A::FaultAnnunciation, 3>,
                u"The control system monitors the operations and is able to detect faults"_s),
            Check(
                1953, &IntAt<&A::FaultAnnunciation, 4>, u"The risk of this application does not require monitoring"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &Text<&A::FaultAnnunciationText>)}});
    // Slots 1, 3 and 6 of Exclusivity have no check on this pane; the gaps are to be kept, since
    // closing them would shift the meaning of the later slots. The edits are also numbered
    // differently from the feasibility pane: here text 1 is in 1972 and text 2 in 1970, there it
    // is the other way round.
    table.push_back({AM_NODE_EXCLUSIVITY,
        25852,
        u"Exclusivity"_s,
        {{1930, u"AMEXCLUSIVITY_BLOCK1"_s}},
        {Topic(1980, 40014, LearnMore(u"Exclusivity"_s))},
        {Static(IDC_INTRO, INTRO),
            Check(1947, &IntAt<&A::Exclusivity, 0>, u"Each team member has exclusive control of the system"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &TextAt<&A::ExclusivityText, 0>),
            Check(1949,
                &IntAt<&A::Exclusivity, 2>,
                u"Locks are used with group lock procedures or group lock devices on some part of the system "
                u"(key, switch, etc.)"_s),
            Static(1964, EXPLAIN),
            Edit(1972, &TextAt<&A::ExclusivityText, 1>),
            Check(1953, &IntAt<&A::Exclusivity, 4>, u"The work eliminates the possibility of a restart"_s),
            Check(1951, &IntAt<&A::Exclusivity, 5>, u"Enabling devices or hold to run controls are used"_s),
            Check(1954, &IntAt<&A::Exclusivity, 7>, u"Other"_s),
            Static(1965, EXPLAIN),
            Edit(1970, &TextAt<&A::ExclusivityText, 2>)}});
    // The first text explains slots 0-2 and the second slots 3-7. "Other" is just one of the
    // statements the second text covers, so it has no target and does not switch the edit.
    table.push_back({AM_NODE_TAMPER,
        25855,
        u"Tamper Resistance"_s,
        {{1930, u"AMTAMPER_BLOCK1"_s}},
        {Topic(1980, 40027, LearnMore(u"Tamper Resistance"_s))},
        {Static(IDC_INTRO, INTRO),
            Check(1947, &IntAt<&A::Tamper, 0>, u"The Alternative Method is not easily defeatable"_s),
            Check(1948, &IntAt<&A::Tamper, 1>, u"Components are selected to prevent or minimize tampering"_s),
            Check(1949, &IntAt<&A::Tamper, 2>, u"The physical system layout prevents or minimizes tampering"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &TextAt<&A::TamperText, 0>),
            Check(1950, &IntAt<&A::Tamper, 3>, u"Passwords are used to control unauthorized access"_s),
            Check(1953,
                &IntAt<&A::Tamper, 4>,
                u"Bypassing / defeating requires advanced knowledge or skills (e.g., jumpering a switch in the "
                u"control panel)"_s),
            Check(1951,
                &IntAt<&A::Tamper, 5>,
                u"Tamper resistance of the alternative method has been evaluated by a qualified person"_s),
            Check(1954,
                &IntAt<&A::Tamper, 6>,
                u"Policy does not allow repair, troubleshooting, or servicing of the control system involved in "
                u"an Alternative Method that is in use"_s),
            Check(1952, &IntAt<&A::Tamper, 7>, u"Other"_s),
            Static(1964, EXPLAIN),
            Edit(1970, &TextAt<&A::TamperText, 1>)}});
    // Slots run from 0 to 14 in display order, but the ids do not: 1950 is followed by 1953, 1951,
    // 1952 and 1954. The first text explains slots 0-8, up to and including "Other", and the
    // second slots 9-14.
    table.push_back({AM_NODE_PROGRAM,
        25856,
        u"Program Aspects"_s,
        {{1930, u"AMPROGRAM_BLOCK1"_s}},
        {Topic(1980, 40016, LearnMore(u"Program Aspects"_s))},
        {Static(IDC_INTRO, INTRO),
            Check(1947, &IntAt<&A::Program, 0>, u"Program is documented"_s),
            Check(1948, &IntAt<&A::Program, 1>, u"Management of change process in place"_s),
            Check(1949, &IntAt<&A::Program, 2>, u"Plan for periodic review of the Alternative Method is in place"_s),
            Check(1950,
                &IntAt<&A::Program, 3>,
                u"Plan for periodic functional testing of all Alternative Methods is in place"_s),
            Check(1953,
                &IntAt<&A::Program, 4>,
                u"Requirement for the tasks to be performed using the Alternative Method is clearly defined"_s),
            Check(1951,
                &IntAt<&A::Program, 5>,
                u"Requirement for the task list to be posted or documented at the task area"_s),
            Check(1952, &IntAt<&A::Program, 6>, u"Requirement for Alternative Methods training is in the program"_s),
            Check(1954,
                &IntAt<&A::Program, 7>,
                u"Program is integral or coordinated with the Hazardous Energy Control Program"_s),
            Check(1955, &IntAt<&A::Program, 8>, u"Other"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &TextAt<&A::ProgramText, 0>),
            Check(1956,
                &IntAt<&A::Program, 9>,
                u"Each Alternative Method is reviewed (checked) for effectiveness periodically"_s),
            Check(1957, &IntAt<&A::Program, 10>, u"Each Alternative Method is functionally tested periodically"_s),
            Check(1958,
                &IntAt<&A::Program, 11>,
                u"When changes are made, the Alternative Method must be checked and tested"_s),
            Check(1959, &IntAt<&A::Program, 12>, u"The checks and tests are documented"_s),
            Check(1960, &IntAt<&A::Program, 13>, u"The operation of the system constitutes a test on every use"_s),
            Check(1961, &IntAt<&A::Program, 14>, u"The control system forces a test in order to continue operations"_s),
            Static(1964, EXPLAIN),
            Edit(1970, &TextAt<&A::ProgramText, 1>)}});
    // The one text serves the whole list, not only "Other". AMControlStates has no case for this
    // node, so the edit stays enabled whichever checks are set.
    table.push_back({AM_NODE_PROCEDURES,
        25874,
        u"Procedures"_s,
        {{1930, u"AMPROCEDURES_BLOCK1"_s}},
        {Topic(1980, 40026, SUPPORTING_INFORMATION)},
        {Static(IDC_INTRO, INTRO),
            Check(1947,
                &IntAt<&A::Procedures, 0>,
                u"The tasks to be performed using the Alternative Method are clearly defined"_s),
            Check(1948, &IntAt<&A::Procedures, 1>, u"Specific procedures have been developed for the task(s)"_s),
            Check(1949, &IntAt<&A::Procedures, 2>, u"The procedures are documented"_s),
            Check(1950, &IntAt<&A::Procedures, 3>, u"The task list is posted or documented at the task area"_s),
            Check(1953,
                &IntAt<&A::Procedures, 4>,
                u"Teammates have been trained that any task not on the list are not permitted to be performed "
                u"with the Alternative Method"_s),
            Check(1951, &IntAt<&A::Procedures, 5>, u"Other"_s),
            Static(1963, EXPLAIN),
            Edit(1969, &Text<&A::ProceduresText>)}});
    // The statements bind to separate ints of the record, hence Int instead of IntAt. Two checks
    // act as switches: 1947 governs the name and file controls together with check 1948, and 1949
    // governs edit 1970 with its heading. Only 1949 has a target, so clearing 1947 disables edit
    // 1969 without marking it to be emptied.
    table.push_back({AM_NODE_REVIEW,
        25857,
        u"Review by Qualified Person"_s,
        {{1930, u"AMREVIEW_BLOCK1"_s}},
        {Topic(1980, 40017, LearnMore(u"the Qualified Person"_s))},
        {Static(IDC_INTRO, INTRO),
            Check(1947,
                &Int<&A::ReviewedByQualifiedPerson>,
                u"The alternative method has been reviewed by a qualified person"_s),
            Static(1964, u"Enter the name or qualifications of the Qualified Person."_s),
            Static(2013, u"File: "_s),
            LocationEdit(1969, &Text<&A::QualifiedPerson>),
            Browse(2015, 1969, u"Select External Document"_s),
            Static(2016,
                u"Note: Enter the name or qualifications here, or the file that documents them. You can also "
                u"use the Browse(...) button to locate the file."_s),
            Check(1948,
                &Int<&A::QualificationsAttached>,
                u"External documentation of the person(s) qualifications, biography or resume are attached"_s),
            Static(2017,
                u"You can also attach this documentation to this analysis file via the File Properties "
                u"dialog."_s),
            AttachmentLink(2018),
            Check(1950,
                &Int<&A::SeveralPersonsInvolved>,
                u"More than one person has been involved in developing and approving the Alternative Method"_s),
            Check(1949, &Int<&A::ReviewOther>, u"Other"_s, 1970),
            Static(1965, DESCRIBE),
            Edit(1970, &Text<&A::ReviewOtherText>)}});
    // "Other documentation" (slot 9) and "Other" (slot 10) are easily confused: only slot 10 owns
    // the edit, and it is the slot tested by AMControlStates and by the condition in
    // GetAMSpellTexts.
    table.push_back({AM_NODE_TECHNICAL_FILE,
        25858,
        u"Technical File"_s,
        {{1930, u"AMTECHNICAL_BLOCK1"_s}},
        {Topic(1980, 40018, SUPPORTING_INFORMATION)},
        {Static(IDC_INTRO, INTRO),
            Check(1947, &IntAt<&A::TechnicalFile, 0>, u"Documented risk assessment"_s),
            Check(1948, &IntAt<&A::TechnicalFile, 1>, u"Practicability/justification analysis"_s),
            Check(1949, &IntAt<&A::TechnicalFile, 2>, u"Procedures documented"_s),
            Check(1950, &IntAt<&A::TechnicalFile, 3>, u"Program in place to support the method"_s),
            Check(1953, &IntAt<&A::TechnicalFile, 4>, u"Drawings / 3D models, as applicable"_s),
            Check(1951, &IntAt<&A::TechnicalFile, 5>, u"Specification sheets for key safety components"_s),
            Check(
                1952, &IntAt<&A::TechnicalFile, 6>, u"Letters / materials / proposals from suppliers, as applicable"_s),
            Check(1954, &IntAt<&A::TechnicalFile, 7>, u"Training documented"_s),
            Check(1955, &IntAt<&A::TechnicalFile, 8>, u"Signage as required/appropriate"_s),
            Check(1956, &IntAt<&A::TechnicalFile, 9>, u"Other documentation"_s),
            Check(1957, &IntAt<&A::TechnicalFile, 10>, u"Other"_s, 1969),
            Static(1963, DESCRIBE),
            Edit(1969, &Text<&A::TechnicalFileOtherText>)}});
    // With no controls, nothing on this pane is bound to the record. The links are listed with
    // 1981 before 1980, so their order comes from the list and not from the ids.
    table.push_back({AM_NODE_WHATS_NEXT,
        25859,
        u"What's Next?"_s,
        {{1930, u"AMWHATSNEXT_BLOCK1"_s, true}, {1931, u"AMWHATSNEXT_BLOCK2"_s}},
        {Topic(1981, 40024, u"Click here for a one page information flyer."_s),
            Topic(1980, 33288, u"What to do if you have more questions?"_s)},
        {}});
    return table;
}

} // namespace

// The table is built by the first call and, being a local static, is initialised once even when
// threads race for it. It is never changed afterwards, so references and pointers into it stay
// valid until the program exits. BuildTable copies the string constants above, so the first call
// has to come after they are initialised, not from the static initialisers of another source file.
const std::vector<SAMPaneEntry> &GetAMPaneTable()
{
    static const std::vector<SAMPaneEntry> table = BuildTable();
    return table;
}

// Scans the shared table and returns a pointer into it, which the caller must not delete.
// AM_NODE_TASKS (4) and AM_NODE_CONTROL_SYSTEM (7) are topics without an entry here, so code that
// walks the topics has to expect null.
const SAMPaneEntry *FindAMPaneEntry(int node)
{
    for (const SAMPaneEntry &entry : GetAMPaneTable()) {
        if (entry.node == node)
            return &entry;
    }
    return nullptr;
}

// Lists governed controls with true as well as false, so applying the result can both enable and
// disable them. It is a snapshot: after a governing field changes, it has to be computed again.
// Example: on the best-practices pane, BestPractice[1] = 1 and BestPractice[4] = 0 give (1969,
// true), (1963, true), (1970, false), (1964, false).
std::vector<std::pair<int, bool>> AMControlStates(int node, const CAltMethodInfo &record)
{
    std::vector<std::pair<int, bool>> states;
    // Gives one flag to a whole group of ids, so that an edit and the static heading it change
    // state together.
    auto set = [&states](std::initializer_list<int> ids, bool enabled) {
        for (const int id : ids)
            states.emplace_back(id, enabled);
    };
    switch (node) {
    // These slots belong to checks 1948 and 1953. Any nonzero value counts as checked.
    case AM_NODE_BEST_PRACTICES:
        set({1969, 1963}, record.BestPractice[1] != 0);
        set({1970, 1964}, record.BestPractice[4] != 0);
        break;
    case AM_NODE_TECHNICAL_FILE:
        set({1969, 1963}, record.TechnicalFile[10] != 0);
        break;
    // Compares with 1, the value of radio 1942, so any other value leaves the file part disabled.
    // Ids 1947 and 1948 are the checks inside the box; the two checks above it, 1949 and 1950, are
    // not listed and stay usable.
    case AM_NODE_RISK_ASSESSMENT:
        set({1939, 1969, 1938, 1943, 1944, 1945, 1947, 1948}, record.RiskAssessmentSeparate == 1);
        break;
    // Id 1948 is itself a check, so here one check enables another. Checks 1949 and 1950 do not
    // depend on the qualified person and are left out.
    case AM_NODE_REVIEW:
        set({1964, 2013, 1969, 2015, 2016, 2017, 2018, 1948}, record.ReviewedByQualifiedPerson != 0);
        set({1970, 1965}, record.ReviewOther != 0);
        break;
    // Panes without rules and unknown nodes both give an empty list, which leaves their controls
    // enabled.
    default:
        break;
    }
    return states;
}
