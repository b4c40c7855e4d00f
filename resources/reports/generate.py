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


def group(col, label, join_table=None, join_id=None, join_name=None):
    if join_table is None:
        return f"    <group{attrs(column=col, label=label)}/>"
    return f"    <group{attrs(column=col, label=label, join_table=join_table, join_id=join_id, join_name=join_name)}/>"


def report(title, landscape, bands, captions=None):
    lines = [f'<report orientation="{"landscape" if landscape else "portrait"}">',
             f"  <title{attrs(text=title)}/>"]
    lines += captions if captions is not None else [
        f"  <caption{attrs(label='Analysis:', table=0, column='Name')}/>",
        f"  <caption{attrs(label='Report:', table=0, column='Reserved10')}/>",
    ]
    for table, sort, content in bands:
        lines.append(f"  <band{attrs(table=table, sort=sort) if sort else attrs(table=table)}>")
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
    first = 2 if phase == "Pre" else 7
    background = "Reserved3" if phase == "Pre" else "Reserved4"
    return [column(f"{phase}Dim1", title_column=f"Reserved{first}"),
            column(f"{phase}Dim2", title_column=f"Reserved{first + 1}"),
            column(f"{phase}Dim3", title_column=f"Reserved{first + 2}"),
            column(f"{phase}Risk", title_column="Reserved5", background=background)]


def status_columns():
    return [column("StatusID", "Status", join_table=7, join_id="StatusID", join_name="Status"),
            column("StatusAdd", "Date / Frequency"),
            column("PersonResponsible", "Person Responsible", 2)]


def analysis_detail(title, process, landscape, with_risk=True, grouped=True):
    content = assessment_groups(process) if grouped else []
    content += hazard_columns()
    if with_risk:
        content += risk_columns("Pre")
    content += [column("ReductionMethods", "Risk Reduction Measures", 4)]
    if with_risk:
        content += risk_columns("Post")
    content += status_columns()
    return report(title, landscape, [(1, "SortKey", content)])


def jsa(process, landscape):
    content = assessment_groups(process) + [
        column("HazardID", "Hazard", 2, join_table=6, join_id="HazardID", join_name="Hazard"),
        column("FailureMode", "Cause / Failure Mode", 3),
        column("ReductionMethods", "Risk Reduction Measures", 4),
        column("PersonResponsible", "Person Responsible", 2)]
    return report("Job Safety Analysis", landscape, [(1, None, content)])


def review(process, landscape):
    content = assessment_groups(process) + hazard_columns()
    return report("Review", landscape, [(1, None, content)])


def export_flat(process):
    content = []
    if process:
        content.append(column("SubProcID", "Machine / Sub-process", join_table=2, join_id="SubProcID",
                              join_name="SubProc"))
    content += [column("UserID", "User", join_table=3, join_id="UserID", join_name="User"),
                column("TaskID", "Task", join_table=4, join_id="TaskID", join_name="Task")]
    content += hazard_columns() + risk_columns("Pre") + [column("ReductionMethods", "Risk Reduction Measures", 4)]
    content += risk_columns("Post") + status_columns()
    content += [column("ReservedLong1", "Comments", 2), column("ReservedLong2", "Reference", 2)]
    return report("Raw Data", True, [(1, None, content)])


def vsm(landscape):
    lean = [column("CountTitle", ""), column("Count1", "Operations"), column("Count2", "Transport"),
            column("Count3", "Inspect"), column("Count4", "Delay"), column("Count5", "Store"),
            column("Count6", "Document"), column("Count7", "Other"), column("CountAll", "All")]
    subprocs = [column("SubProc", "Machine / Sub-process", 2), column("Reserved1", "Type"),
                column("Reserved2", "Time"), column("Reserved3", "Distance"), column("Reserved4", "Completion"),
                column("Details", "Details", 3)]
    return report("Value Stream Mapping", landscape, [(1, None, lean), (2, None, subprocs)])


def csa(landscape):
    content = [group("Reserved5", ""),
               column("Name", "Control System", 2), column("Description", "Safety Function", 3),
               column("Factor1", title_column="Reserved2"), column("Factor2", title_column="Reserved3"),
               column("Factor3", title_column="Reserved4"),
               column("Risk", title_column="Reserved5", background="RiskColor"),
               column("HazardCount", "Hazards"), column("Reserved7", "Through Groups"),
               column("Reserved4", "Status"), column("Comments", "Comments", 2),
               column("PersonResponsible", "Person Responsible", 2)]
    return report("Control System Assessment", landscape, [(1, "SortKey", content)])


# The questions the alternative-method panes ask, each answered by a letter of its code column.
ALTM_QUESTIONS = [
    ("FeasData", "a", "Feasibility: the risk cannot be reduced by the usual measures"),
    ("JustData", "abcdef", "Justification given"),
    ("RAData", "b", "The risk assessment is documented separately"),
    ("CSData", "b", "The control systems are documented separately"),
    ("CSEvalData", "abcdefgh", "Control system evaluation"),
    ("TamperData", "abcdefgh", "Tamper resistance"),
    ("FaultData", "abcde", "Fault annunciation"),
    ("ExclData", "acefh", "Exclusivity"),
    ("IBPData", "abcde", "Industry best practices"),
    ("ProgramData", "abcdefghijklmno", "Program aspects"),
    ("ReviewData", "abcd", "Review"),
    ("TechFData", "abcdefghijk", "Technical file"),
]


def altm(landscape):
    answers = [column(name, title, 1, letters=letters) for name, letters, title in ALTM_QUESTIONS]
    texts = [column("FeasString1", "Feasibility", 2), column("JustString1", "Justification", 2),
             column("RAString1", "Risk Assessment", 2), column("CSString1", "Control Systems", 2),
             column("CSEvalString1", "Evaluation", 2), column("TechFString1", "Technical File", 2)]
    return report("Alternative Method", landscape, [(1, None, answers), (1, None, texts)])


def altmtasks(process, landscape):
    content = ([column("Subprocess", "Machine / Sub-process", 2)] if process else []) + [
        column("User", "User", 2), column("Task", "Task", 3)]
    return report("Alternative Method Tasks", landscape, [(1, None, content)])


def process_list(landscape):
    content = [column("SubProc", "Machine / Sub-process", 2), column("Details", "Details", 3),
               column("Reserved1", "Type"), column("Reserved4", "Completion")]
    return report("Machines / Sub-processes", landscape, [(1, None, content)])


def summary(landscape):
    content = [group("SectionID", "", 2, "SectionID", "SectionName"),
               group("TypeID", "", 3, "TypeID", "TypeName"),
               column("Name", "", 4, background="NameColor", wrap="false"),
               column("Details", "", 1, wrap="false")]
    return report("Summary Statistics", landscape, [(1, None, content)])


def riskm(landscape):
    content = [column(f"Model{n}", str(n)) for n in range(1, 21)]
    return report("Risk Scoring Systems", landscape, [(1, None, content)])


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
