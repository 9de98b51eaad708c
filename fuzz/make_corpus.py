#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the demo installation.

Each target reads its input with FuzzedDataProvider: texts from the front (a backslash followed
by another character ends one), numbers from the back. The seeds below lay the demo's files out
so, with the numbers that pick a file kind or a parameter at the end. Run again after the demo
changes: python3 fuzz/make_corpus.py
"""
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEMO = ROOT / "examples" / "demo"
SYSTEM = ROOT / "examples" / "demo-system"
CORPUS = ROOT / "fuzz" / "corpus"
RECORD = 85
RULES = 329
LARGEST = 8192  # seeds stay small, so the fuzzer runs fast


def text(value: bytes) -> bytes:
    """One FuzzedDataProvider text: backslashes doubled, ended by a backslash and a blank."""
    return value.replace(b"\\", b"\\\\") + b"\\ "


def demo_files(*patterns):
    for folder in (DEMO, SYSTEM):
        for pattern in patterns:
            yield from sorted(folder.glob(pattern))


def write(target: str, name: str, data: bytes):
    (CORPUS / target).mkdir(parents=True, exist_ok=True)
    (CORPUS / target / name).write_bytes(data)


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    kinds = {".MAC": 0, ".TXT": 1, ".INI": 2}
    for path in demo_files("MAC/*.MAC", "*.TXT", "*.INI"):
        content = path.read_bytes()[:LARGEST]
        kind = kinds[path.suffix.upper()]
        # Numbers, picks and a separator are read from the end.
        write("testi", path.name, content + bytes([5, 3, kind]))
        # Section, key, value, then the file: a key the file has and one it lacks.
        lines = content.split(b"\r\n")
        section = next((l.strip(b"[]") for l in lines if l.startswith(b"[")), b"CONFIGURA")
        for n, (key, value) in enumerate([(b"APPLICATION", b""), (b"NUOVA", b"1,5 mm")]):
            write("ini", f"{path.name}.{n}", text(section) + text(key) + text(value) + content)
        # Twelve typed box texts, the file, then: probability, changes, row, kind.
        typed = b"".join(text(t) for t in [b"PINZE", b"9", b"1,5", b"", b"\xe8 citt\xe0"] * 3)[:200]
        write("griglia", path.name, typed + content + bytes([255, 255, 255, 255, 0x15, 0, 7, kind]))
        # Own name, eight field texts, the file, then: edits, rows dropped and added, the line
        # naming the parameter, fields, editor kind, whether it is an INI file.
        own = text(b"TESTA")
        fields = b"".join(text(t) for t in [b"1", b"250", b"0", b"X", b"", b"7", b"A B", b"9"])
        trailer = bytes([0x55, 0x55, 0x55, 0x55, 1, 2, 0, 3, 6, 4 if kind < 2 else 0,
                         1 if kind == 2 else 0])
        write("guidato", path.name, own + fields + content + trailer)
        # The whole file: the turret reader finds TORRETTA-UT where it is.
        if b"TORRETTA-UT" in content:
            write("torretta", path.name, content)
    cnf = (DEMO / "ORBA-GEN.CNF").read_bytes()
    # The rule records from 329 on, then a probability near 1: the records before are the
    # target's own. Near 0: the bytes are the whole file.
    write("regole", "demo-rules", cnf[(RULES - 1) * RECORD:] + bytes([255] * 4))
    write("regole", "demo-whole", cnf + bytes([0] * 4))


if __name__ == "__main__":
    main()
