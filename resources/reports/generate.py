#!/usr/bin/env python3
"""Writes the report templates (<stem>.RPT) of the built-in reports.

Each stem belongs to a family of layouts; the variants of a family differ by orientation and by
whether the analysis has machines / sub-processes (process) or not (product). Edit the families here
and run this script from its folder; README.md lists what each stem shows.
"""

import pathlib
from xml.sax.saxutils import quoteattr

HERE = pathlib.Path(__file__).resolve().parent


def attrs(**values):
    return "".join(f" {key.replace('_', '-')}={quoteattr(str(value))}" for key, value in values.items())


def column(name, title=None, width=1, **extra):
    options = dict(extra)
    if title is not None:
        options["title"] = title
    return f"    <column{attrs(name=name, width=width, **options)}/>"


def group(col, label, join_table=None, join_id=None, join_name=None, **extra):
    if join_table is None:
        return f"    <group{attrs(column=col, label=label, **extra)}/>"
    return f"    <group{attrs(column=col, label=label, join_table=join_table, join_id=join_id, join_name=join_name, **extra)}/>"


# What identifies the assessed analysis, at the head of an analysis report's first page.
TITLE_BLOCK = [("Analysis:", "Name"), ("Report:", "Reserved10"), ("Company:", "Company"),
               ("Facility Location:", "Location"), ("Product Identifier:", "Reserved11"),
               ("Assessment Type:", "Reserved12"), ("Analyst Name(s):", "AnalystNames"),
               ("Description:", "Description"), ("Limits:", "Limits"), ("Sources:", "Sources")]


def captions_of(fields):
    return [f"  <caption{attrs(label=label, table=0, column=name)}/>" for label, name in fields]


def report(title, landscape, bands, captions=None):
    lines = [f'<report orientation="{"landscape" if landscape else "portrait"}">',
             f"  <title{attrs(text=title)}/>"]
    lines += captions if captions is not None else captions_of(TITLE_BLOCK[:2])
    for band in bands:
        table, sort, content = band[:3]
        options = dict(band[3]) if len(band) > 3 else {}
        if isinstance(sort, tuple):
            sort, options["sort_order"] = sort
        if sort:
            options["sort"] = sort
        lines.append(f"  <band{attrs(table=table, **options)}>")
        lines += content
        lines.append("  </band>")
    lines.append("</report>")
    return "\n".join(lines) + "\n"


# The assessment tables: 1 AssMain, 2 SubProcs, 3 Users, 4 Tasks, 5 HazardCats, 6 Hazards, 7 Statuses.
def assessment_groups(process):
    groups = [group("SubProcID", "Machine / Sub-process:", 2, "SubProcID", "SubProc")] if process else []
    return groups + [group("UserID", "User:", 3, "UserID", "User"), group("TaskID", "Task:", 4, "TaskID", "Task")]


def hazard_columns():
    return [column("Reserved2", "No."),
            column("CategoryID", "Hazard Category", 2, join_table=5, join_id="CategoryID", join_name="Category"),
            column("HazardID", "Hazard", 2, join_table=6, join_id="HazardID", join_name="Hazard"),
            column("FailureMode", "Cause / Failure Mode", 3)]


def risk_columns(phase):
    # Info's titles shift one place right for a two-factor system, whose first title cell is empty;
    # a factor the system does not have has no title, and its column is left out.
    # The phase's heading ("Initial Assessment", "Final Assessment") stands over its columns, from the
    # same cells shifted alike.
    first = 2 if phase == "Pre" else 7
    test = f"Reserved{first - 1}"
    background = "Reserved3" if phase == "Pre" else "Reserved4"
    over = f"{test} Reserved{first}"
    columns = []
    for n in range(3):
        shifted = f"{test} Reserved{first + n + 1}" if n < 2 else test
        columns.append(column(f"{phase}Dim{n + 1}", title_column=f"Reserved{first + n}", title_when_empty=shifted,
                              hide_untitled="true", over=over))
    return columns + [column(f"{phase}Risk", title_column="Reserved5", background=background, over=over)]


def measures_column(width=4):
    # Measures longer than the main cell go on in Reserved6 and Reserved7.
    return column("ReductionMethods", "Risk Reduction Measures", width, continued_by="Reserved6 Reserved7")


def status_columns():
    return [column("StatusID", "Status", join_table=7, join_id="StatusID", join_name="Status"),
            column("StatusAdd", "Date / Frequency"),
            column("PersonResponsible", "Person Responsible", 2)]


def item_columns(process):
    columns = []
    if process:
        columns.append(column("SubProcID", "Machine / Sub-process", join_table=2, join_id="SubProcID",
                              join_name="SubProc"))
    return columns + [column("UserID", "User", join_table=3, join_id="UserID", join_name="User"),
                      column("TaskID", "Task", join_table=4, join_id="TaskID", join_name="Task")]


def analysis_detail(title, process, landscape, with_risk=True, grouped=True):
    # Without groups (the Risk Level Report) each row names its machine, user and task, and the
    # highest risk comes first.
    content = assessment_groups(process) if grouped else item_columns(process)
    # Ungrouped, the row has three more columns: it leaves out the category and the status date.
    content += hazard_columns() if grouped else [c for c in hazard_columns() if "CategoryID" not in c]
    if with_risk:
        content += risk_columns("Pre")
    content += [measures_column()]
    if with_risk:
        content += risk_columns("Post")
    content += status_columns() if grouped else [c for c in status_columns() if "StatusAdd" not in c]
    return report(title, landscape, [(1, "SortKey" if grouped else ("SortKey", "descending"), content)],
                  captions_of(TITLE_BLOCK))


def jsa(process, landscape):
    content = assessment_groups(process) + [
        column("HazardID", "Hazard", 2, join_table=6, join_id="HazardID", join_name="Hazard"),
        column("FailureMode", "Cause / Failure Mode", 3),
        measures_column(),
        column("PersonResponsible", "Person Responsible", 2)]
    return report("Job Safety Analysis", landscape, [(1, None, content)], captions_of(TITLE_BLOCK))


def review(process, landscape):
    content = assessment_groups(process) + hazard_columns()
    return report("Review", landscape, [(1, None, content)], captions_of(TITLE_BLOCK))


def export_flat(process):
    content = item_columns(process)
    content += hazard_columns() + risk_columns("Pre") + [measures_column()]
    content += risk_columns("Post") + status_columns()
    content += [column("ReservedLong1", "Comments", 2), column("ReservedLong2", "Reference", 2)]
    return report("Raw Data", True, [(1, None, content)])


def vsm(landscape):
    # One line each for the count and the two lean measures: their totals by sub-process type.
    def totals(prefix, title, units, all_column):
        return [column(title, ""), column(units, "Units")] + [
            column(f"{prefix}{n}", name) for n, name in enumerate(
                ("Operations", "Transport", "Inspect", "Delay", "Store", "Document", "Other"), 1)] + [
            column(all_column, "All")]
    lean = [(1, None, totals("Count", "CountTitle", "CountUnits", "CountAll"))]
    for value in (1, 2):
        lean.append((1, None, totals(f"Value{value}Total", f"Value{value}Title", f"Value{value}Units",
                                     f"Value{value}TotalAll"), {"header": "false"}))
    subprocs = [column("SubProc", "Machine / Sub-process", 2), column("Reserved1", "Type"),
                column("Reserved2", "Time"), column("Reserved3", "Distance"), column("Reserved4", "Completion"),
                column("Details", "Details", 3)]
    return report("Value Stream Mapping", landscape, lean + [(2, None, subprocs)], captions_of(TITLE_BLOCK))


def csa(landscape):
    content = [group("Reserved5", ""),
               column("Name", "Control System", 2), column("Description", "Safety Function", 3),
               column("Factor1", title_column="Reserved2", title_when_empty="Reserved1 Reserved3",
                      hide_untitled="true"),
               column("Factor2", title_column="Reserved3", title_when_empty="Reserved1 Reserved4",
                      hide_untitled="true"),
               column("Factor3", title_column="Reserved4", title_when_empty="Reserved1", hide_untitled="true"),
               column("Risk", title_column="Reserved5", background="RiskColor"),
               column("HazardCount", "Hazards"), column("Reserved7", "Through Groups"),
               column("Reserved4", "Status"), column("Comments", "Comments", 2),
               column("PersonResponsible", "Person Responsible", 2)]
    return report("Control System Assessment", landscape, [(1, "SortKey", content)], captions_of(TITLE_BLOCK))


# The alternative-method panes as the analyst fills them in, in their order: each statement is
# answered by its letter in the pane's code column, each explanation is a text column.
EXPLAIN = "Please provide additional detail and/or explanation regarding the selections:"
ALTM_PANES = [
    ("Feasibility of Locking Out", [
        ("FeasData", "a", "Hazardous energy is present because it is required to do the task"),
        ("FeasData", "b", "Lockout device or tagout is not feasible or practical"),
        ("FeasData", "c", "A documented risk assessment shows the task can be performed with acceptable risk"),
        ("ReservedData2", None, EXPLAIN),
        ("FeasData", "d", "Inherent hazards (e.g., thermal, radiation) are unable to be controlled using LOTO"),
        ("FeasData", "e", "Energy is required to maintain equipment in a safe state"),
        ("FeasData", "f", "Repetitive cycling of an energy isolation device compromises its safe function"),
        ("ReservedData3", None, EXPLAIN),
        ("FeasData", "g", "The operation of a standard energy isolation device creates an additional hazard "
                          "(arc flash, slip, trip)"),
        ("FeasData", "h", "Purging, resetting or restarting the operation requires considerable time / difficulty"),
        ("FeasData", "i", "Other reasons LOTO is not feasible"),
        ("FeasString1", None, EXPLAIN)]),
    ("Justification", [
        ("JustData", "a", "The Alternative Method reduces the risk of existing hazards"),
        ("JustData", "b", "The Alternative Method improves overall system or machine effectiveness"),
        ("JustData", "c", "The Alternative Method enables better machine performance"),
        ("JustData", "n", "The Alternative Method reduces reliance on human factors in eliminating hazards."),
        ("JustString1", None, EXPLAIN),
        ("JustData", "d", "The Alternative Method improves usability"),
        ("JustData", "e", "The Alternative Method improves productivity"),
        ("JustData", "f", "The Alternative Method improves system durability"),
        ("JustData", "g", "The Alternative Method improves maintainability"),
        ("JustString2", None, EXPLAIN),
        ("JustData", "h", "The Alternative Method enables better ability to clean"),
        ("JustData", "i", "The Alternative Method presents less ergonomic risk"),
        ("JustData", "j", "The Alternative Method has economic benefits"),
        ("JustString3", None, EXPLAIN),
        ("JustData", "k", "The Alternative Method technology is designed to be used in this application"),
        ("JustData", "l", "The Alternative Method helps meet the regulatory requirements providing a safe "
                          "working environment"),
        ("JustData", "m", "The Alternative Method does not introduce new hazards"),
        ("JustData", "o", "Additional benefits of the Alternative Method"),
        ("JustString4", None, EXPLAIN)]),
    ("Risk Assessment", [
        ("RAData", "e", "A documented risk assessment has been performed for the tasks using the Alternative Method"),
        ("RAData", "f", "The risk assessment demonstrates that risks are reduced to an acceptable level and the "
                        "teammates can perform the work safely"),
        ("RAData", "a", "Use the quillestra risk assessment associated with this file"),
        ("RAData", "b", "The risk assessment for this Alternative Method is documented separately"),
        ("RAString1", None, "File: "),
        ("RAData", "c", "A risk assessment for the Alternative Method tasks is attached (see below)"),
        ("RAData", "d", "Only the tasks evaluated in the risk assessment can be performed under the Alternative Method")]),
    ("Control System", [
        ("CSData", "a", "Select the control system(s) for this Alternative Method from within this file"),
        ("ReservedData1", None, "Name"),
        ("CSData", "b", "The control system(s) for this Alternative Method is documented separately"),
        ("CSString1", None, "File: "),
        ("CSData", "c", "The Control System Assessment conducted as part of the risk assessment is attached "
                        "(see below)")]),
    ("Industry Best Practices", [
        ("IBPData", "a", "Other companies in the industry use a similar alternative method(s) for the task(s)"),
        ("IBPData", "b", "The alternative method is consistent with best practices in the industry"),
        ("IBPString1", None, "Explain How: "),
        ("IBPData", "c", "There is nothing especially unique or novel about how this Alternative Method is to be "
                         "used or implemented that would cause it to greatly differ from industry best practices"),
        ("IBPData", "d", "This application is consistent with commonly accepted practices in the industry"),
        ("IBPData", "e", "Other comments"),
        ("IBPString2", None, "Describe:")]),
    ("Functional Safety", [
        ("ReservedData7", "a", "Functional safety standards have been applied in the design of the control system. "
                               "(e.g. - ANSI B11.26, ISO 13849)"),
        ("ReservedData7", "b", "The control system has been designed by a qualified person"),
        ("ReservedData7", "c", "Functional safety principles have been applied to the design and installation of "
                               "the control system. (e.g. - ANSI B11.19)"),
        ("ReservedData7", "d", "Details of the control system analysis are in the Technical File, including a "
                               "description of the safety functions, the required reliability, and the system "
                               "reliability achieved"),
        ("ReservedData8", None, EXPLAIN)]),
    ("Fault Annunciation", [
        ("FaultData", "a", "The system indicates a safe state to enable access"),
        ("FaultData", "b", "The control system alerts the user that a fault within the system has occurred"),
        ("FaultData", "c", "The fault occurrence is obvious as part of the operations"),
        ("FaultData", "d", "The control system monitors the operations and is able to detect faults"),
        ("FaultData", "e", "The risk of this application does not require monitoring"),
        ("FaultString1", None, EXPLAIN)]),
    ("Exclusivity", [
        ("ExclData", "a", "Each team member has exclusive control of the system"),
        ("ExclString1", None, EXPLAIN),
        ("ExclData", "c", "Locks are used with group lock procedures or group lock devices on some part of the "
                          "system (key, switch, etc.)"),
        ("ReservedData6", None, EXPLAIN),
        ("ExclData", "e", "The work eliminates the possibility of a restart"),
        ("ExclData", "f", "Enabling devices or hold to run controls are used"),
        ("ExclData", "h", "Other"),
        ("ExclString2", None, EXPLAIN)]),
    ("Tamper Resistance", [
        ("TamperData", "a", "The Alternative Method is not easily defeatable"),
        ("TamperData", "b", "Components are selected to prevent or minimize tampering"),
        ("TamperData", "c", "The physical system layout prevents or minimizes tampering"),
        ("ReservedData5", None, EXPLAIN),
        ("TamperData", "d", "Passwords are used to control unauthorized access"),
        ("TamperData", "e", "Bypassing / defeating requires advanced knowledge or skills (e.g., jumpering a switch "
                            "in the control panel)"),
        ("TamperData", "f", "Tamper resistance of the alternative method has been evaluated by a qualified person"),
        ("TamperData", "g", "Policy does not allow repair, troubleshooting, or servicing of the control system "
                            "involved in an Alternative Method that is in use"),
        ("TamperData", "h", "Other"),
        ("TamperString1", None, EXPLAIN)]),
    ("Program Aspects", [
        ("ProgramData", "a", "Program is documented"),
        ("ProgramData", "b", "Management of change process in place"),
        ("ProgramData", "c", "Plan for periodic review of the Alternative Method is in place"),
        ("ProgramData", "d", "Plan for periodic functional testing of all Alternative Methods is in place"),
        ("ProgramData", "e", "Requirement for the tasks to be performed using the Alternative Method is clearly "
                             "defined"),
        ("ProgramData", "f", "Requirement for the task list to be posted or documented at the task area"),
        ("ProgramData", "g", "Requirement for Alternative Methods training is in the program"),
        ("ProgramData", "h", "Program is integral or coordinated with the Hazardous Energy Control Program"),
        ("ProgramData", "i", "Other"),
        ("ProgramString1", None, EXPLAIN),
        ("ProgramData", "j", "Each Alternative Method is reviewed (checked) for effectiveness periodically"),
        ("ProgramData", "k", "Each Alternative Method is functionally tested periodically"),
        ("ProgramData", "l", "When changes are made, the Alternative Method must be checked and tested"),
        ("ProgramData", "m", "The checks and tests are documented"),
        ("ProgramData", "n", "The operation of the system constitutes a test on every use"),
        ("ProgramData", "o", "The control system forces a test in order to continue operations"),
        ("ReservedData4", None, EXPLAIN)]),
    ("Procedures", [
        ("ReservedData10", "a", "The tasks to be performed using the Alternative Method are clearly defined"),
        ("ReservedData10", "b", "Specific procedures have been developed for the task(s)"),
        ("ReservedData10", "c", "The procedures are documented"),
        ("ReservedData10", "d", "The task list is posted or documented at the task area"),
        ("ReservedData10", "e", "Teammates have been trained that any task not on the list are not permitted to be "
                                "performed with the Alternative Method"),
        ("ReservedData10", "f", "Other"),
        ("ReservedData11", None, EXPLAIN)]),
    ("Review by Qualified Person", [
        ("ReviewData", "a", "The alternative method has been reviewed by a qualified person"),
        ("ReviewString1", None, "Enter the name or qualifications of the Qualified Person."),
        ("ReviewData", "b", "External documentation of the person(s) qualifications, biography or resume are "
                            "attached"),
        ("ReviewData", "c", "More than one person has been involved in developing and approving the Alternative "
                            "Method"),
        ("ReviewData", "d", "Other"),
        ("ReviewString2", None, "Describe:")]),
    ("Technical File", [
        ("TechFData", "a", "Documented risk assessment"),
        ("TechFData", "b", "Practicability/justification analysis"),
        ("TechFData", "c", "Procedures documented"),
        ("TechFData", "d", "Program in place to support the method"),
        ("TechFData", "e", "Drawings / 3D models, as applicable"),
        ("TechFData", "f", "Data sheets for key safety components"),
        ("TechFData", "g", "Letters / materials / proposals from suppliers, as applicable"),
        ("TechFData", "h", "Training documented"),
        ("TechFData", "i", "Signage as required/appropriate"),
        ("TechFData", "j", "Other documentation"),
        ("TechFData", "k", "Other"),
        ("TechFString1", None, "Describe:")]),
]


def altm(landscape):
    lines = captions_of(TITLE_BLOCK)
    content = [column("ReservedData9", "Please provide a description of your alternative method:")]
    bands = [(1, None, content, "Content")]
    for heading, entries in ALTM_PANES:
        bands.append((1, None, [column(name, label, letters=letters) if letters else column(name, label)
                                for name, letters, label in entries], heading))
    body = [f'<report orientation="{"landscape" if landscape else "portrait"}">',
            f"  <title{attrs(text='Alternative Method')}/>"] + lines
    for table, _, content, heading in bands:
        body.append(f"  <band{attrs(table=table, form='true', heading=heading)}>")
        body += content
        body.append("  </band>")
    body.append("</report>")
    return "\n".join(body) + "\n"


def altmtasks(process, landscape):
    content = ([column("Subprocess", "Machine / Sub-process", 2)] if process else []) + [
        column("User", "User", 2), column("Task", "Task", 3)]
    return report("Alternative Method Tasks", landscape, [(1, None, content)], captions_of(TITLE_BLOCK))


def process_list(landscape):
    # The checklist's list (Machine / Sub-process Report) has no type or completion: those columns
    # show only for the analysis's sub-processes.
    content = [column("SubProc", "Machine / Sub-process", 2), column("Details", "Details", 3),
               column("Reserved1", "Type", hide_when_empty="true"),
               column("Reserved4", "Completion", hide_when_empty="true")]
    return report("Machines / Sub-processes", landscape, [(1, None, content)])


def summary(landscape):
    content = [group("SectionID", "", 2, "SectionID", "SectionName"),
               group("TypeID", "", 3, "TypeID", "TypeName", details="TypeDetails", footer="TypeFooter"),
               column("Name", "", 4, background="NameColor"),
               column("Details", "", 1)]
    return report("Summary Statistics", landscape, [(1, None, content, {"header": "false"})], captions_of(TITLE_BLOCK))


def riskm(landscape):
    # The analysis's system: each factor's levels, the risk levels in their colours, and the risk
    # map, its factor columns titled as in the analysis reports.
    captions = captions_of([("Analysis:", "Name"), ("Risk Scoring System:", "Reserved13")])
    levels = [group("Factor", ""),
              column("Level", "Level", 2, background="Color"), column("Description", "Description", 5),
              column("Value", "Value", hide_when_empty="true")]
    risk_map = [column(f"Level{n + 1}", title_column=f"Reserved{n + 2}",
                       title_when_empty=f"Reserved1 Reserved{n + 3}" if n < 2 else "Reserved1",
                       hide_untitled="true") for n in range(3)]
    risk_map += [column("Risk", title_column="Reserved5", background="Color"),
                 column("Value", "Value", hide_when_empty="true")]
    return report("Risk Scoring System", landscape, [(2, None, levels), (3, None, risk_map)], captions)


def simple_list(title, landscape, bands):
    return report(title, landscape, bands)


STEMS = {}
for stem_process, stem_product, landscape in (("ps", "p", False), ("ls", "l", True)):
    for name, title, kwargs in (("quill", "Risk Assessment", {}), ("risk", "Risk Level", {"grouped": False}),
                                ("riskf", "External Customer Review", {"with_risk": False})):
        STEMS[name + stem_process] = ("analysis detail", analysis_detail(title, True, landscape, **kwargs))
        STEMS[name + stem_product] = ("analysis detail", analysis_detail(title, False, landscape, **kwargs))
    STEMS["jsa" + stem_process] = ("jsa", jsa(True, landscape))
    STEMS["jsa" + stem_product] = ("jsa", jsa(False, landscape))
    STEMS["review" + stem_process] = ("review", review(True, landscape))
    STEMS["review" + stem_product] = ("review", review(False, landscape))
    STEMS["altmtasks" + stem_process] = ("altmtasks", altmtasks(True, landscape))
    STEMS["altmtasks" + stem_product] = ("altmtasks", altmtasks(False, landscape))
    STEMS["summary" + stem_process] = ("summary", summary(landscape))
    STEMS["summary" + stem_product] = ("summary", summary(landscape))
STEMS["exportos"] = ("export", export_flat(True))
STEMS["exporto"] = ("export", export_flat(False))
STEMS["altmps"] = ("altm", altm(False))
STEMS["altml"] = ("altm", altm(True))
for suffix, landscape in (("p", False), ("l", True)):
    STEMS["vsm" + suffix] = ("vsm", vsm(landscape))
    STEMS["csa" + suffix] = ("csa", csa(landscape))
    STEMS["process" + suffix] = ("process", process_list(landscape))
    STEMS["riskm" + suffix] = ("riskm", riskm(landscape))
    STEMS["user" + suffix] = ("user", simple_list("Users", landscape, [(1, None, [column("User1", "User")])]))
    STEMS["task" + suffix] = ("task", simple_list("Tasks", landscape, [(1, None, [
        group("UserID", "User:", 3, "UserID", "User"),
        column("TaskID", "Task", join_table=4, join_id="TaskID", join_name="Task")])]))
    STEMS["hazard" + suffix] = ("hazard", simple_list("Hazards", landscape, [(2, None, [
        group("CategoryID", "Category:", 1, "CategoryID", "Category"),
        column("Hazard", "Hazard", 2), column("Description", "Description", 3)])]))
    STEMS["cat" + suffix] = ("cat", simple_list("Hazard Categories", landscape, [(1, None, [
        column("Category", "Hazard Category")])]))
    STEMS["solution" + suffix] = ("solution", simple_list("Risk Reduction Methods", landscape, [(2, None, [
        group("CategoryID", "Category:", 1, "CategoryID", "Category"), column("Solution", "Method")])]))


def main():
    for stem, (_, text) in sorted(STEMS.items()):
        (HERE / f"{stem}.RPT").write_text(text, encoding="utf-8", newline="\n")
    print(f"{len(STEMS)} templates written")


if __name__ == "__main__":
    main()
