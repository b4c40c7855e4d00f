#!/usr/bin/python3
"""Writes the inputs of the password, profile, qvd, version and zip fuzz targets into corpus/<target>/,
and the compound files that once took the reader too long.

Seeds ("seed-*") are valid inputs (the corpus replay checks that each is read as such); the fuzzer
mutates them to reach the readers' deep paths. Broken inputs ("broken-*") are made from them: cut
short, offsets pointing outside, control bytes where text belongs. Inputs that once failed are added
to the same folders under names starting with "crash-". Checklist, program and zip seeds are the fixtures
of the checklist, version and zip tests, plus a 64-bit little-endian ELF file with our version note.

Run it from this folder: /usr/bin/python3 make_fuzz_corpus.py
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures", "core", "formats")
LIBRARY_FIXTURES = os.path.join(HERE, "..", "fixtures", "library")

PROFILES = {
    "crlf": b"; library settings\r\n[General]\r\nName=Machines\r\nCount = 12 \r\n\r\n[Files]\r\nFile1=a.rmd\r\n",
    "lf_no_final_end": b"[Update]\nVersion=9.0.1.4\nUrl='http://example.invalid/x'\nFlag",
    "duplicates": b"top=before any section\n[A]\nkey=1\nKEY=2\n[a]\nkey=3\n[B]\n x = \"quoted\" \n;comment\n=no name\n",
    "odd_lines": b"[Sec]tion]\r\n  [Indented]\r\nk=v=w\r\nempty=\r\n\xe9t\xe9=caf\xe9\r\nhex=0x1F\r\nneg=-42x\r\n",
}

PASSWORDS = {
    "legacy": b"8355FE8422ACB83E1E",
    "current": b"97C3D7364575361AE7AC6ACF590B64EFF40",
    "checked_hex": b"01020304050F",
}

VERSION_FIXTURES = ["version-info.exe", "version-info-pe32plus.exe", "version-info-no-translation.exe",
                    "version-note-elf32-msb.elf"]
CHECKLIST_FIXTURES = ["current.qvd", "gaps-and-repairs.qvd", "legacy-robots.qvd"]
ZIP_FIXTURES = ["zip-ansi-names.zip", "zip-corrupt-entry.zip", "zip-prefix-names.zip", "zip-slip.zip"]


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def elf64_lsb(pairs):
    """ELF header, the note section, the section-name table, then the section headers."""
    desc = b"".join(n.encode() + b"\0" + v.encode() + b"\0" for n, v in pairs) + b"\0"
    owner = b"Quillestra\0"
    note = struct.pack("<III", len(owner), len(desc), 1) + pad4(owner) + pad4(desc)
    names = b"\0.note.quillestra.version\0.shstrtab\0"
    note_at = 64
    names_at = note_at + len(note)
    headers_at = names_at + len(names) + (-(names_at + len(names)) % 8)
    ident = b"\x7fELF" + bytes([2, 1, 1]) + b"\0" * 9
    header = ident + struct.pack("<HHIQQQIHHHHHH", 2, 62, 1, 0, 0, headers_at, 0, 64, 0, 0, 64, 3, 2)
    null = b"\0" * 64
    note_header = struct.pack("<IIQQQQIIQQ", 1, 7, 2, 0, note_at, len(note), 0, 0, 4, 0)
    names_header = struct.pack("<IIQQQQIIQQ", 26, 3, 0, 0, names_at, len(names), 0, 0, 1, 0)
    body = header + note + names
    return body + b"\0" * (headers_at - len(body)) + null + note_header + names_header


def write(target, name, data, kind="seed"):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, kind + "-" + name), "wb") as f:
        f.write(data)


def fixture(name, folder=FIXTURES):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def copy(target, fixtures, folder=FIXTURES):
    for name in fixtures:
        write(target, name, fixture(name, folder))


def broken(target, name, data):
    write(target, name, data, "broken")


def broken_inputs():
    broken("password", "empty", b"")
    broken("password", "not_hex", b"ZZ\x80\xff\x00g1")
    broken("password", "wrong_check_byte", b"01020304050E")

    broken("profile", "control_bytes", b"[a\x00b]\r\rk\x00=v\x00\r\n\xff\xfe[=]\n[\n]\n=\n;")
    broken("profile", "unclosed_quotes", b"[S]\r\na=\"open\r\nb='\r\nc=\"\r\n")

    pe = fixture("version-info.exe")
    broken("version", "pe_cut_in_resource", fixture("version-info-truncated.exe"))
    broken("version", "pe_header_outside", pe[:60] + struct.pack("<I", 0xFFFFFFF0) + pe[64:])
    elf = elf64_lsb([("FileVersion", "9.0.0.3")])
    broken("version", "elf_cut_in_half", elf[:len(elf) // 2])
    broken("version", "elf_sections_outside", elf[:40] + struct.pack("<Q", 0x7FFFFFFFFFFFFFF0) + elf[48:])

    checklist = fixture("current.qvd", LIBRARY_FIXTURES)
    broken("qvd", "current-cut-short.qvd", checklist[:checklist.index(b"Hazard2=") + 12])
    # Bars, quotes and blanks where the encoded values and the INI rules meet; a user whose name
    # puts a "]" into the header of its task section.
    broken("qvd", "bars_quotes_blanks.qvd",
           b"[Users]\r\nUser1=a]b\r\nUser2=\"'quoted'\"\r\n[a]b\\Tasks]\r\nTask1=x\r\n"
           b"[HazardCategory1]\r\nName= \"Mech\" \r\nHazard1=|\r\nHazard2=||||x=|y=\r\n"
           b"Hazard3=a|b|c=d||\r\nHazard4=|only=attributes\r\nHazard5=n|z=last |a=first\r\n"
           b"[SubProcesses]\r\nSubProcess1=p|Type\r\nSubProcess3=p|Type=2\r\n")
    broken("qvd", "control_bytes.qvd",
           b"[Users]\r\nUser1=a\x00b\r\nUser2=c\rd\r\n[Tasks]\nTask1=\x81\x8d\xff\n[HazardCategory1]\r\n"
           b"Name=\x00\r\n[HazardCategory2]\r\nName=E\r\nHazard1=" + b"x" * 600 + b"|d=y\r\n")

    archive = fixture("zip-ansi-names.zip")
    broken("zip", "cut_in_half", archive[:len(archive) // 2])
    broken("zip", "directory_end_only", b"PK\x05\x06" + b"\0" * 18)
    broken("zip", "directory_end_wrong_count",
           b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, 0xFFFF, 0xFFFF, 0x7FFFFFFF, 0, 0))


def compound_with_directory(shift, directory_sectors):
    """A compound file of sectors of 1 << shift bytes with a directory directory_sectors long: the root
    entry, which holds nothing, then unused entries."""
    free, end_of_chain, fat_sector = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
    size = 1 << shift
    fat = 1
    while fat * (size // 4) < fat + directory_sectors:
        fat += 1
    # The header takes the place of the sector before sector 0, and 512 bytes when sectors are smaller.
    first = max(512, size)
    out = bytearray(first + size * (fat + directory_sectors))
    out[0:8] = bytes.fromhex("d0cf11e0a1b11ae1")
    struct.pack_into("<HHHHH", out, 0x18, 0x3E, 4 if shift == 12 else 3, 0xFFFE, shift, 6)
    struct.pack_into("<II", out, 0x2C, fat, fat)
    struct.pack_into("<III", out, 0x38, 4096, end_of_chain, 0)
    struct.pack_into("<II", out, 0x44, end_of_chain, 0)
    for i in range(109):
        struct.pack_into("<I", out, 0x4C + 4 * i, i if i < fat else free)
    for n in range(fat * (size // 4)):
        if n < fat:
            next_sector = fat_sector
        elif n < fat + directory_sectors:
            next_sector = end_of_chain if n + 1 == fat + directory_sectors else n + 1
        else:
            next_sector = free
        struct.pack_into("<I", out, first + 4 * n, next_sector)
    root = first + size * fat
    name = "Root Entry".encode("utf-16-le")
    out[root:root + len(name)] = name
    struct.pack_into("<HBB", out, root + 0x40, len(name) + 2, 5, 1)
    struct.pack_into("<III", out, root + 0x44, free, free, free)
    struct.pack_into("<I", out, root + 0x74, end_of_chain)
    return bytes(out)


def hostile_compound_files():
    # 8,200 directory entries in sectors of 1 KiB: the entry cap once counted only sectors of 512 and
    # 4,096 bytes, and the reader sorted every entry.
    write("compound", "directory-of-1k-sectors-beyond-the-cap.qlx", compound_with_directory(10, 1025), "crash")
    # A header naming more sectors of the allocation table than it lists: the reader reads on.
    unlisted = bytearray(compound_with_directory(9, 8200 // 4))
    struct.pack_into("<I", unlisted, 0x2C, 200)
    write("compound", "allocation-table-shorter-than-its-header.qlx", bytes(unlisted), "crash")


def main():
    for name, data in PROFILES.items():
        write("profile", name + ".ini", data)
    for name, data in PASSWORDS.items():
        write("password", name, data)
    copy("version", VERSION_FIXTURES)
    write("version", "version-note-elf64-lsb.elf",
          elf64_lsb([("FileVersion", "9.0.0.3"), ("CompanyName", "Tarrowmere"), ("ProductVersion", "9.0")]))
    copy("zip", ZIP_FIXTURES)
    copy("qvd", CHECKLIST_FIXTURES, LIBRARY_FIXTURES)
    broken_inputs()
    hostile_compound_files()


if __name__ == "__main__":
    main()
