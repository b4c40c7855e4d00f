#!/usr/bin/env python3
"""Writes the seed inputs of the archive fuzzer into corpus/archive/.

Each seed is a stream of CFuzzNode records (see ArchiveFuzzEntry.cpp) built byte by byte in the
archive format, so that the fuzzer starts from every kind of tag, text prefix and collection.
Inputs that once failed are added to the same folder under names starting with "crash-"; this script
writes those that exhausted memory.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "archive")


def word(v):
    return struct.pack("<H", v)


def dword(v):
    return struct.pack("<I", v)


def text(s):
    b = s.encode("cp1252")
    if len(b) < 255:
        return bytes([len(b)]) + b
    if len(b) < 0xFFFE:
        return b"\xff" + word(len(b)) + b
    return b"\xff\xff\xff" + dword(len(b)) + b


def wide_text(s):
    b = s.encode("utf-16-le")
    n = len(s)
    prefix = bytes([n]) if n < 255 else b"\xff" + word(n)
    return b"\xff\xfe\xff" + prefix + b


def new_class(name, schema):
    return word(0xFFFF) + word(schema) + word(len(name)) + name.encode("ascii")


def class_tag(index):
    return word(0x8000 | index)


class Stream:
    """Numbers class records and objects the way the archive does: one counter from 1."""

    def __init__(self):
        self.next = 1
        self.classes = {}

    def cls(self, name, schema):
        if name in self.classes:
            return class_tag(self.classes[name])
        self.classes[name] = self.next
        self.next += 1
        return new_class(name, schema)

    def obj(self, name, schema, data_fn):
        head = self.cls(name, schema)
        index = self.next
        self.next += 1
        return head + data_fn(index)


def value(stream, vt, payload):
    return stream.obj("CExValue", 0, lambda _: word(vt) + payload)


def bag(stream, values):
    out = word(len(values))
    for key, vt, payload in values:
        out += text(key) + value(stream, vt, payload)
    return out


def node(stream, name="", values=(), children=(), mapping=(), texts=(), blob=b"", words=(), real=0.0,
         name_bytes=None):
    def data(_):
        out = stream.cls("CExObject", 0) + bag(stream, values)
        out += name_bytes if name_bytes is not None else text(name)
        out += word(len(children))
        for child in children:
            out += child(stream)
        out += word(len(mapping)) + b"".join(text(k) + text(v) for k, v in mapping)
        out += word(len(texts)) + b"".join(text(t) for t in texts)
        out += word(len(blob)) + blob
        out += word(len(words)) + b"".join(dword(w) for w in words)
        return out + struct.pack("<d", real)

    return stream.obj("CFuzzNode", 1, data)


def seeds():
    s = Stream()
    yield "minimal", node(s)

    s = Stream()
    yield "tree", node(
        s, "root",
        values=[("Count", 3, dword(7)), ("Name", 8, dword(4) + "ab".encode("utf-16-le"))],
        children=[lambda st: node(st, "child", values=[("Count", 3, dword(1))]),
                  lambda st: node(st, "second", texts=["x", "y"])],
        mapping=[("Type", "1"), ("CompPercent", "50")],
        texts=["one", ""], blob=b"\x01\x02", words=[1, 0x80000000], real=1.5)

    s = Stream()
    yield "variants", node(s, values=[
        ("e", 0, b""), ("n", 1, b""), ("i2", 2, word(0xFFFE)), ("r4", 4, struct.pack("<f", 1.5)),
        ("r8", 5, struct.pack("<d", 2.5)), ("cy", 6, dword(10000) + dword(0)), ("dt", 7, struct.pack("<d", 38000.5)),
        ("er", 10, dword(0x80004005)), ("b", 11, word(0xFFFF)), ("u1", 17, b"\x7f")])

    s = Stream()
    yield "wide_text", node(s, name_bytes=wide_text("a\u20ac\u03a9"))

    s = Stream()
    yield "long_text", node(s, "n" * 300)

    # The same child listed twice, then a reference to the root itself.
    s = Stream()
    yield "back_references", node(s, children=[lambda st: node(st), lambda st: word(4), lambda st: word(2)])

    # Escaped tags: a class tag and an object index in the 32-bit form.
    s = Stream()
    first = node(s, children=[lambda st: node(st)])
    second = node(s)
    assert second.startswith(class_tag(1))
    yield "escaped_tags", first + word(0x7FFF) + dword(0x80000001) + second[2:] + word(0x7FFF) + dword(2)


def count(n):
    return word(n) if n < 0xFFFF else word(0xFFFF) + dword(n)


def first_layout_hazard(stream, kinds, codes):
    """A hazard of the first layout, whose method lists are turned into text as it loads: kinds lists
    the method kinds, codes those of kind 1."""
    def data(_):
        out = stream.cls("CQVInfo", 1) + stream.cls("CExObject", 0) + word(0) + text("Crushing") + word(0)
        out += text("Crushing") + text("Jam") + text("Mechanical") + dword(0) + dword(3)
        out += text("") + text("Redesign") + dword(1) + text("")
        out += count(len(kinds)) + kinds + count(len(codes)) + codes
        return out + word(0) * 9

    return stream.obj("CHazardInfo", 0, data)


def hostile():
    # Kind 1's ten codes over and over: each byte once became up to 32 characters of text.
    yield "first_layout_method_codes_repeated", first_layout_hazard(Stream(), bytes([1, 0]), bytes(range(10)) * 6000)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(OUT, "seed-" + name), "wb") as f:
            f.write(data)
    for name, data in hostile():
        with open(os.path.join(OUT, "crash-" + name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
