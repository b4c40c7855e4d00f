#!/usr/bin/env python3
"""Writes the built-in risk scoring systems as .rmd files (FILE resources <number>.rmd).

The systems are data: edit them here and run this script from its folder to regenerate the files.
Files are Windows-1252 INI text with CRLF line ends, in the layout the program itself writes.
"""

import datetime
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

GREEN, LIGHT_YELLOW, YELLOW, ORANGE, RED, WHITE, BLUE = 65280, 8454143, 65535, 26367, 255, 16777215, 16744512


def file_time(year, month, day):
    """A local FILETIME (100 ns ticks since 1601) of noon on that day."""
    delta = datetime.datetime(year, month, day, 12) - datetime.datetime(1601, 1, 1)
    ticks = (delta.days * 86400 + delta.seconds) * 10_000_000
    return ticks & 0xFFFFFFFF, ticks >> 32


def factor(title, levels, prefix=0, post_index=None):
    """levels: (name, description) or (name, description, value)."""
    return dict(title=title, levels=levels, prefix=prefix, post_index=post_index)


def system(resource, description, id_, schema, details, factors, risk_title, description_title, risks, data,
           post_data=None, defaults=True, modified=(2008, 1, 15)):
    return dict(resource=resource, description=description, id=id_, schema=schema, details=details,
                factors=factors, risk_title=risk_title, description_title=description_title, risks=risks,
                data=data, post_data=post_data, defaults=defaults, modified=modified)


def map_lines(key, cells):
    return [f"{key}{n // 10 + 1}=" + ", ".join(str(c) for c in cells[n:n + 10]) for n in range(0, len(cells), 10)]


def render(s):
    low, high = file_time(*s["modified"])
    lines = ["[General]", f"Description={s['description']}", f"Id={s['id']}",
             f"LastModifiedLow={low}", f"LastModifiedHigh={high}"]
    if s["schema"] is not None:
        lines.append(f"Schema={s['schema']}")
    lines += ["", "[Details]", f"Factors={len(s['factors'])}"]
    lines += [f"{k}={v}" for k, v in s["details"].items()]
    post_phase = s["details"].get("PostPhase") == 1
    lines += ["", "[RiskMap]"] + map_lines("Data", s["data"])
    if post_phase:
        lines += map_lines("PostData", s["post_data"])
    for k, f in enumerate(s["factors"], 1):
        lines += ["", f"[Factor{k}]", f"Title={f['title']}"]
        if s["schema"] is not None:
            lines.append(f"Prefix={f['prefix']}")
        if post_phase:
            lines.append(f"PostIndex={f['post_index']}")
        lines.append(f"Levels={len(f['levels'])}")
        for n, level in enumerate(f["levels"], 1):
            value = level[2] if len(level) > 2 else 0
            lines += [f"Name{n}={level[0]}", f"Description{n}={level[1]}", f"Value{n}={value}", f"Color{n}={WHITE}"]
    lines += ["", "[Risk]", f"Title={s['risk_title']}"]
    if s["description_title"] is not None:
        lines.append(f"DescriptionTitle={s['description_title']}")
    lines.append(f"Levels={len(s['risks'])}")
    for n, risk in enumerate(s["risks"], 1):
        name, description, color = risk[:3]
        threshold = risk[3] if len(risk) > 3 else 0
        lines += [f"Name{n}={name}", f"Description{n}={description}", f"Value{n}={threshold}", f"Color{n}={color}"]
        if s["defaults"]:
            lines.append(f"Default{n}=1")
            if post_phase:
                lines.append(f"PostDefault{n}=1")
    cells = 1
    for f in s["factors"]:
        cells *= len(f["levels"])
    assert cells == len(s["data"]), (s["resource"], cells, len(s["data"]))
    assert not post_phase or cells == len(s["post_data"])
    assert all(0 <= c < len(s["risks"]) for c in s["data"] + (s["post_data"] or []))
    return "\r\n".join(lines) + "\r\n"


MAP_DETAILS = {"Order": 0, "Prefix": 0, "RiskCalculation": 0, "DisplayMode": 0}

S_E_A = [
    factor("Severity", [("S1", "Slight injury, normally reversible"), ("S2", "Serious injury, normally irreversible")]),
    factor("Exposure", [("E1", "Seldom to less often and/or short exposure"),
                        ("E2", "Frequent to continuous and/or long exposure")]),
    factor("Avoidance", [("A1", "Possible under specific conditions"), ("A2", "Scarcely possible")]),
]

S_F_P = [
    factor("Severity", [("S1", "Slight, normally reversible injury"), ("S2", "Serious, normally irreversible injury")]),
    factor("Exposure", [("F1", "Seldom to less often and/or exposure time is short"),
                        ("F2", "Frequent to continuous and/or exposure time is long")]),
    factor("Avoidance", [("P1", "Possible under specific conditions"), ("P2", "Scarcely possible")]),
]


def robotics(resource, names):
    descriptions = ["Simple control", "Simple control", "Single channel control", "Single channel control",
                    "Single channel control with monitoring", "Control reliable", "Control reliable"]
    colors = [GREEN, GREEN, LIGHT_YELLOW, LIGHT_YELLOW, YELLOW, YELLOW, RED]
    factors = [dict(f, post_index=p) for f, p in zip(S_E_A, (2, 3, 1))]
    return system(resource, "Robotics(US) Risk Model", "{CE77B9A0-9723-11d5-BEF7-00A0CC272509}", 1,
                  dict(MAP_DETAILS, DisplayMode=1, PostPhase=1, PostDisplayMode=1), factors,
                  "Risk Category", "Description", list(zip(names, descriptions, colors)),
                  [0, 1, 2, 3, 4, 4, 5, 6], post_data=[0, 1, 2, 4, 2, 5, 3, 6])


SIL_MAP = """
0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 / 0 0 0 0 0 0 0 0 0 0 0 1 0 0 1 / 0 0 0 0 0 0 0 0 1 0 0 1 0 1 1 /
0 0 0 0 0 1 0 0 1 0 1 1 0 1 2 / 0 0 1 0 0 1 0 1 1 0 1 2 1 1 2
0 0 0 0 0 1 0 0 1 0 1 1 0 1 2 / 0 0 1 0 0 1 0 1 1 0 1 2 1 1 2 / 0 0 1 0 1 1 0 1 2 1 1 2 1 2 2 /
0 1 1 0 1 2 1 1 2 1 2 2 1 2 3 / 0 1 2 1 1 2 1 2 2 1 2 3 2 2 3
0 1 1 0 1 2 1 1 2 1 2 2 1 2 3 / 0 1 2 1 1 2 1 2 2 1 2 3 2 2 3 / 1 1 2 1 2 2 1 2 3 2 2 3 2 3 3 /
1 2 2 1 2 3 2 2 3 2 3 3 2 3 4 / 1 2 3 2 2 3 2 3 3 2 3 4 3 3 4
3 3 3 3 3 3 3 3 3 3 3 3 3 3 4 / 3 3 3 3 3 3 3 3 3 3 3 4 3 3 4 / 3 3 3 3 3 3 3 3 4 3 3 4 3 4 4 /
3 3 3 3 3 4 3 3 4 3 4 4 3 4 4 / 3 3 4 3 3 4 3 4 4 3 4 4 4 4 4
"""

SYSTEMS = [
    system(374, "Machine tool industry risk assessment system", "{E8BF87A1-A10D-11d4-BEED-00A0CC272509}", 1,
           MAP_DETAILS, [
               factor("Severity", [("Minor", "No injury or slight injury requiring no more than first aid"),
                                   ("Moderate", "Significant injury or illness requiring more than first aid"),
                                   ("Serious", "Severe debilitating injury or illness"),
                                   ("Catastrophic", "Death or permanently disabling injury or illness")]),
               factor("Probability", [("Remote", "So unlikely as to be near zero"),
                                      ("Unlikely", "Not likely to occur"),
                                      ("Likely", "Can occur"),
                                      ("Very Likely", "Near certain to occur")]),
           ], "Risk Level", "Description", [
               ("Negligible", "No further risk reduction needed", WHITE),
               ("Low", "Risk reduction as practicable", GREEN),
               ("Medium", "Risk reduction required", YELLOW),
               ("High", "Risk reduction required as a priority", RED),
           ], [0, 0, 1, 2, 0, 1, 2, 3, 1, 2, 3, 3, 1, 2, 3, 3]),
    system(281, "Original quillestra 1.x system", "{E8BF87A7-A10D-11d4-BEED-00A0CC272509}", 1, MAP_DETAILS, [
        factor("Severity", [("Minimal", "No injury"), ("Slight", "First aid injury"),
                            ("Serious", "Lost time injury"), ("Catastrophic", "Death or permanent disability")]),
        factor("Probability", [("Negligible", "Almost never"), ("Unlikely", "Not expected to occur"),
                               ("Possible", "May occur"), ("Probable", "Expected to occur")]),
    ], "Risk Level", "Description", [
        ("Negligible", "No action needed", GREEN),
        ("Low", "Action as practicable", LIGHT_YELLOW),
        ("Moderate", "Action required", YELLOW),
        ("High", "Immediate action required", RED),
    ], [0, 0, 0, 0, 0, 1, 1, 1, 0, 2, 3, 3, 0, 2, 3, 3]),
    robotics(278, ["R4", "R3B", "R3A", "R2C", "R2B", "R2A", "R1"]),
    robotics(416, ["Simple (R4)", "Simple (R3B)", "Single channel (R3A)", "Single channel (R2C)",
                   "Single channel w/ monitoring (R2B)", "Control reliable (R2A)", "Control reliable (R1)"]),
    system(414, "safety related parts of control systems - Performance Levels",
           "{1AFC0980-BD74-48d4-BF5E-9E210B00CBE0}", 1, dict(MAP_DETAILS, Order=1, DisplayMode=1), S_F_P,
           "Performance Level (PL)", "General Description - See ISO 13849-1:2015 for details", [
               ("a", "Lowest contribution to risk reduction", GREEN),
               ("b", "Low contribution to risk reduction", GREEN),
               ("c", "Medium contribution to risk reduction", LIGHT_YELLOW),
               ("d", "High contribution to risk reduction", YELLOW),
               ("e", "Highest contribution to risk reduction", RED),
           ], [0, 1, 1, 2, 2, 3, 3, 4]),
    system(415, "Safety related control systems, risk graph, Categories", "{192BFF20-15FC-48AC-8378-EEBC62E87BD3}",
           1, dict(MAP_DETAILS, Order=1, DisplayMode=2), S_F_P, "Risk Category",
           "General Description - See ISO 13849-1 / EN 954 for details", [
               ("Category B", "Components designed to withstand expected influences", GREEN),
               ("Category 1", "Well-tried components and safety principles", GREEN),
               ("Category 2", "Safety function checked at suitable intervals", LIGHT_YELLOW),
               ("Category 3", "A single fault does not lead to loss of the safety function", YELLOW),
               ("Category 4", "Faults are detected in time to prevent loss of the safety function", RED),
           ], [1, 1, 1, 1, 2, 3, 3, 4]),
    system(1870, "Vossline CSA Method", "{8FF89C2A-76C4-4CEA-BC97-7999C549460B}", 3,
           dict(MAP_DETAILS, Order=1, DisplayMode=1), [
               factor("Severity", [("Moderate", "Reversible injury"), ("Serious", "Irreversible injury or death")]),
           ], "Design Specification", "General Description", [
               ("PLd, Cat 3, DC medium", "Redundant control with medium diagnostic coverage", YELLOW),
               ("PLe, Cat 4, DC high", "Redundant control with high diagnostic coverage", RED),
           ], [0, 1], modified=(2016, 3, 1)),
    system(1872, "Robotics(US) Risk Model (2015)", "{4DCF3AC8-42AF-44A0-A1C0-C923320CDE44}", 1, MAP_DETAILS, [
        factor("Severity", [("S1 Minor", "Normally reversible injury"), ("S2 Moderate", "Injury requiring more than first aid"),
                            ("S3 Serious", "Normally irreversible injury or death")]),
        factor("Exposure", [("E0 Prevented", "Exposure prevented by safeguarding"),
                            ("E1 Low Exposure", "Seldom or short exposure"),
                            ("E2 High Exposure", "Frequent or long exposure")]),
        factor("Avoidance", [("A1 Likely", "Avoidance likely"), ("A2 Not Likely", "Avoidance not likely"),
                             ("A3 Not Possible", "Avoidance not possible")]),
    ], "Risk Level", None, [
        ("PL c, Structure 1", "Performance level c with a single channel", GREEN),
        ("PL c, Structure 2", "Performance level c with a single channel and monitoring", YELLOW),
        ("PL d, Structure 2", "Performance level d with a single channel and monitoring", ORANGE),
        ("PL d, Structure 3", "Performance level d with redundant channels", RED),
        ("PL e, Structure 4", "Performance level e with redundant, monitored channels", BLUE),
    ], [0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 1, 1, 1, 3, 3, 3, 3, 3, 4], defaults=False,
        modified=(2016, 3, 1)),
    system(1875, "SIL 62061", "{51ACC7EE-C163-4d92-9AFE-CEE001903437}", 3, MAP_DETAILS, [
        factor("Severity", [(str(n), f"Severity class {n}") for n in range(1, 5)]),
        factor("Frequency", [(str(n), f"Frequency and duration class {n}") for n in range(1, 6)]),
        factor("Probability + Avoidance", [(f"{p}-{a}", f"Probability class {p}, avoidance class {a}")
                                           for p in range(1, 6) for a in (1, 3, 4)]),
    ], "Risk Level", "Description", [
        ("<>", "No safety integrity requirement", WHITE),
        ("OM", "Other measures recommended", GREEN),
        ("SIL1", "Safety integrity level 1", YELLOW),
        ("SIL2", "Safety integrity level 2", ORANGE),
        ("SIL3", "Safety integrity level 3", RED),
    ], [int(c) for c in SIL_MAP.split() if c != "/"], modified=(2016, 3, 1)),
    system(421, "Simple Risk Only", "{8563CD6E-7216-4D2D-82B2-8F21E72ADCB4}", 1, MAP_DETAILS, [
        factor("Risk", [("Low", "Low risk"), ("Moederate", "Moderate risk"), ("High", "High risk")]),
        factor("N/A", [("N/A", "Not applicable")]),
    ], "Risk Level", "Description", [
        ("Low", "Low risk", GREEN), ("Medium", "Medium risk", YELLOW), ("High", "High risk", RED),
    ], [0, 1, 2]),
    system(277, "Ferrow 3 factor model", "{4FBB7EA0-325E-11d5-BEF3-00A0CC272509}", None,
           {"Order": 0, "Prefix": 0, "RiskCalculation": 0}, S_E_A, "Category", "Description", [
               ("R1", "Control reliable", GREEN),
               ("R2A", "Control reliable", GREEN),
               ("R2B", "Single channel with monitoring", LIGHT_YELLOW),
               ("R3A", "Single channel", LIGHT_YELLOW),
               ("R3B", "Simple", YELLOW),
               ("R3C", "Simple", YELLOW),
               ("R4", "Simple", RED),
           ], [0, 1, 2, 3, 4, 4, 5, 6], modified=(2001, 6, 1)),
    system(279, "Semiconductor industry risk model", "{C6EEBD00-33F0-11d5-BEF3-00A0CC272509}", None,
           {"Order": 0, "Prefix": 2, "RiskCalculation": 0}, [
               factor("Severity", [("Minor", "First aid injury"), ("Moderate", "Lost time injury"),
                                   ("Severe", "Permanent disability"), ("Catastrophic", "One or more deaths")]),
               factor("Likelihood", [("Unlikely", "Not expected in the life of the equipment"),
                                     ("Rare", "Could occur in the life of the equipment"),
                                     ("Possible", "Could occur in the life of several units"),
                                     ("Likely", "Expected to occur several times"),
                                     ("Frequent", "Expected to occur often")]),
           ], "Risk Level", "Description", [
               ("Slight", "Acceptable", WHITE), ("Low", "Acceptable with review", WHITE),
               ("Medium", "Reduce risk where practicable", WHITE), ("High", "Reduce risk", WHITE),
               ("Critical", "Reduce risk before use", WHITE),
           ], [0, 0, 1, 1, 2, 0, 1, 1, 2, 3, 1, 1, 2, 3, 4, 1, 2, 3, 4, 4], modified=(2001, 6, 1)),
    system(280, "Severity, Exposure and Probability", "{47822A01-5DBA-11d4-BEED-00A0CC272509}", 1, MAP_DETAILS, [
        factor("Severity", [("Minimal", "No injury"), ("Slight", "First aid injury"),
                            ("Serious", "Lost time injury"), ("Catastrophic", "Death or permanent disability")]),
        factor("Exposure", [("None", "Never exposed"), ("Remote", "Rarely exposed"),
                            ("Occasional", "Sometimes exposed"), ("Frequent", "Often exposed")]),
        factor("Probability", [("Negligible", "Almost never"), ("Unlikely", "Not expected to occur"),
                               ("Possible", "May occur"), ("Probable", "Expected to occur")]),
    ], "Risk Level", "Description", [
        ("Low", "Acceptable risk", GREEN), ("Moderate", "Reduce risk", YELLOW), ("High", "Reduce risk at once", RED),
    ], [0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 2, 0, 1, 2, 2,
        0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2, 0, 1, 1, 1, 1, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2]),
    system(283, "Orlex 4 + 3 Risk Evaluation Table", "{0F3091C0-7473-11d5-BEF6-00A0CC272509}", None,
           {"Order": 0, "Prefix": 2, "RiskCalculation": 3}, [
               factor("Severity", [("First Aid", "First aid treatment only", 100),
                                   ("Recordable", "Recordable injury", 200),
                                   ("Lost Time", "Lost time injury", 300),
                                   ("Death / Permanent Disability", "Death or permanent disability", 400)]),
               factor("Occurrence", [("Unlikely", "Not expected to occur", 100),
                                     ("Likely", "Expected to occur", 200),
                                     ("Certain", "Will occur", 300)]),
           ], "Risk Level", "Description", [
               ("Tolerable", "No further action needed", GREEN),
               ("Undesirable", "Reduce risk where practicable", YELLOW, 400),
               ("Intolerable", "Reduce risk before work continues", RED, 600),
           ], [0] * 12, modified=(2001, 6, 1)),
]

if __name__ == "__main__":
    for s in SYSTEMS:
        (HERE / f"{s['resource']}.rmd").write_bytes(render(s).encode("cp1252"))
