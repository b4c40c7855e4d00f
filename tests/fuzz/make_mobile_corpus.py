#!/usr/bin/env python3
"""Writes the seeds of the mobile fuzzers into corpus/mobile/ (packages) and corpus/mobilexml/
(project documents).

The seeds are the exchange's own fixtures, packed with small photos as an export packs them. The
inputs named "crash-" are packages that once cost the import far more than their size, or were read
wrongly: entities declared in the document, one photo named many times, an element with many
attributes, photos that inflate to much more than the package holds, photos found by searching the
directory, more photos than an analysis numbers, project files of 64 MB, and entries named twice.
"""
import io
import os
import warnings
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures", "mobile")
OUT_PACKAGES = os.path.join(HERE, "corpus", "mobile")
OUT_DOCUMENTS = os.path.join(HERE, "corpus", "mobilexml")

# The smallest JPEG header: the import stores photos as they are, so any bytes serve.
PHOTO = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9"


def project(info=b"<Name>Press</Name>", photos=b"", hazards=b"", root_attributes=b'schema="1" baseschema="1"'):
    return (b"<quillestra " + root_attributes + b"><AnalysisInfo>" + info + b"<RSS>1</RSS></AnalysisInfo>"
            b"<Photos>" + photos + b"</Photos><Users><User><Name>Ann</Name><Tasks><Task><Name>Press</Name>"
            b"<Hazards>" + hazards + b"</Hazards></Task></Tasks></User></Users></quillestra>")


def package(entries):
    # Two entries of one name are written on purpose.
    warnings.filterwarnings("ignore", "Duplicate name", UserWarning)
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as z:
        for name, content in entries:
            # A fixed time keeps the seeds the same on every run.
            z.writestr(zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0)), content, zipfile.ZIP_DEFLATED)
    return data.getvalue()


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def refs(photo_id, times):
    return b"<Photo><Id>%d</Id></Photo>" % photo_id * times


def main():
    for fixture in ("sample-two-factor", "sample-risk-only"):
        with open(os.path.join(FIXTURES, fixture + ".xml"), "rb") as f:
            xml = f.read()
        write(OUT_DOCUMENTS, "seed-" + fixture + ".xml", xml)
        write(OUT_PACKAGES, "seed-" + fixture + ".qvz",
              package([("quillestra.xml", xml), ("photo1.jpg", PHOTO), ("photo2.jpg", PHOTO)]))

    laughs = b'<!DOCTYPE quillestra [<!ENTITY a0 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx">'
    for k in range(1, 8):
        laughs += b'<!ENTITY a%d "%s">' % (k, b"&a%d;" % (k - 1) * 10)
    laughs += b"]>"
    entities = laughs + project(info=b"<Name>&a7;</Name>")
    write(OUT_DOCUMENTS, "crash-entities.xml", entities)
    write(OUT_PACKAGES, "crash-entities.qvz", package([("quillestra.xml", entities)]))

    hazard = b"<Hazard><Name>Cut</Name><Category>Mechanical</Category><Photos>" + refs(1, 20) + b"</Photos></Hazard>"
    write(OUT_PACKAGES, "crash-one-photo-named-often.qvz",
          package([("quillestra.xml", project(photos=refs(1, 1000), hazards=hazard * 50)),
                   ("photo1.jpg", PHOTO + bytes(1 << 20))]))

    crowded = project(root_attributes=b" ".join(b'a%d=""' % k for k in range(40000)))
    write(OUT_DOCUMENTS, "crash-crowded-element.xml", crowded)
    write(OUT_PACKAGES, "crash-crowded-element.qvz", package([("quillestra.xml", crowded)]))

    # 20,000 hazards of one task in 4 KB: each hazard added once sorted all its siblings again.
    cut = b"<Hazard><Name>Cut</Name><Category>Mechanical</Category></Hazard>"
    write(OUT_PACKAGES, "crash-many-hazards.qvz", package([("quillestra.xml", project(hazards=cut * 20000))]))

    # One photo named 400,000 times in 25 KB.
    write(OUT_PACKAGES, "crash-one-photo-named-400000-times.qvz",
          package([("quillestra.xml", project(photos=refs(1, 400000))), ("photo1.jpg", PHOTO)]))

    # The largest projects an import reads: 1,998 hazards with a photo set each (with their user and
    # task, as many users, tasks and hazards as one import makes; each set was made by walking all
    # others), and one photo named as often as the elements an import reads allow.
    cut_with_photo = b"<Hazard><Name>Cut</Name><Category>Mechanical</Category><Photos>" + refs(1, 1) + b"</Photos></Hazard>"
    write(OUT_PACKAGES, "crash-most-hazards-with-photo-sets.qvz",
          package([("quillestra.xml", project(hazards=cut_with_photo * 1998)), ("photo1.jpg", PHOTO)]))
    write(OUT_PACKAGES, "crash-most-elements.qvz",
          package([("quillestra.xml", project(photos=refs(1, (50000 - 12) // 2))), ("photo1.jpg", PHOTO)]))

    # Two photos of the largest size an entry may have, each named: each was written twice into the
    # temporary folder, extracted and then copied as its attachment.
    write(OUT_PACKAGES, "crash-large-named-photos.qvz",
          package([("quillestra.xml", project(photos=refs(1, 1) + refs(2, 1)))]
                  + [("photo%d.jpg" % k, PHOTO + bytes((30 << 20) - len(PHOTO))) for k in (1, 2)]))

    write(OUT_PACKAGES, "crash-unnamed-photos-inflate.qvz",
          package([("quillestra.xml", project())] + [("photo%d.jpg" % k, bytes(8 << 20)) for k in range(1, 9)]))

    # 999 named photos after 3,096 entries no project names: each photo was found by a search of the
    # directory from its first entry, ten million seeks.
    named = b"".join(refs(k, 1) for k in range(1, 1000))
    write(OUT_PACKAGES, "crash-photos-after-unnamed-entries.qvz",
          package([("other%d.txt" % k, b"x") for k in range(1, 3097)]
                  + [("photo%d.jpg" % k, PHOTO) for k in range(1, 1000)]
                  + [("quillestra.xml", project(photos=named))]))

    # What an export wrote for 20 hazards sharing 60 photos: a file for each of their 1,200 photo
    # elements, more than the 999 photo numbers of an analysis; the rest were left out without a word.
    shared = b"".join(b"<Hazard><Name>Cut %d</Name><Category>Mechanical</Category><Photos>" % h
                      + b"".join(refs(h * 60 + k, 1) for k in range(1, 61)) + b"</Photos></Hazard>"
                      for h in range(20))
    write(OUT_PACKAGES, "crash-more-photos-than-numbers.qvz",
          package([("quillestra.xml", project(hazards=shared))]
                  + [("photo%d.jpg" % k, PHOTO) for k in range(1, 1201)]))

    # Project files of 64 MB in packages of some 65 KB: one text, and 1,998 hazards with long comments.
    # Each was read whole, for seconds and hundreds of megabytes.
    write(OUT_PACKAGES, "crash-one-long-text.qvz",
          package([("quillestra.xml", project(info=b"<Name>Press</Name><Description>" + b"d" * (64 << 20) + b"</Description>"))]))
    long_comment = b"<Hazard><Name>Cut</Name><Category>Mechanical</Category><Comments>" + b"c" * (32 << 10) + b"</Comments></Hazard>"
    write(OUT_PACKAGES, "crash-long-comments.qvz", package([("quillestra.xml", project(hazards=long_comment * 1998))]))

    # Two entries of one name: other zip tools read the last, this reader the first.
    write(OUT_PACKAGES, "crash-project-file-twice.qvz",
          package([("quillestra.xml", project(photos=refs(1, 1))), ("photo1.jpg", PHOTO),
                   ("quillestra.xml", project(info=b"<Name>Other</Name>"))]))
    write(OUT_PACKAGES, "crash-photo-twice.qvz",
          package([("quillestra.xml", project(photos=refs(1, 1))), ("photo1.jpg", PHOTO), ("photo1.jpg", PHOTO[:4])]))


if __name__ == "__main__":
    main()
