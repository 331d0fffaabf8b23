#!/usr/bin/env python3
"""Checks the two built-in material catalogues and writes them as C++ tables.

The UNI 10351 and UNI EN 1745 catalogues of the materials browser live as
tab-separated UTF-8 files beside the browser's sources. The build runs this
tool on them: it refuses a file that breaks a rule of the catalogue (the file,
the line and the rule in the message, exit status 1, nothing written) and
otherwise writes one C++ source with the rows as constant tables, which the
browser walks in order when it builds its catalogues. Nothing is read at run
time, so a catalogue can never come up empty for want of a file.

    make_material_catalogues.py --uni10351 FILE --en1745 FILE --output FILE.cpp

Python 3 standard library only.
"""

import argparse
import math
import os
import sys
import tempfile

UNI10351_COLUMNS = ["type", "sub-type", "uses", "density", "conductivity", "increase", "dry", "humid", "u",
                    "increase per %"]
EN1745_COLUMNS = ["type", "f", "u 23/50", "u 23/80", "density", "λ P50", "λ P90", "μ humid", "μ dry"]

LIST_SEPARATOR = "; "
USE_RUN_SEPARATOR = " / "
NONE = "-"

# The rules, as the messages name them.
RULE_UTF8 = "the file is UTF-8 text"
RULE_HEADER = "the first line after the comments names the columns"
RULE_COLUMNS = "a row has one field per column"
RULE_NAME = "a name is not empty and has no blank at either end"
RULE_NUMBER = "a value is a finite decimal number"
RULE_DENSITIES = "densities strictly increase"
RULE_CONDUCTIVITIES = "one conductivity per density"
RULE_INCREASES = ("the increases are one value, one per use, one per density, or one per use and density "
                  "written use by use with ' / '")
RULE_PERMEABILITY = "one vapour value for every density or one per density"
RULE_USES_OF_TYPE = "uses for every sub-type of a type or for none"
RULE_MOISTURE_OF_TYPE = "moisture data for every sub-type of a type or for none"
RULE_MOISTURE_PAIR = "u and the increase per % are both given or both '-'"
RULE_TYPE_TOGETHER = "the sub-types of a type stand together"
RULE_COEFFICIENT = "the moisture conversion coefficient is not 0"
RULE_MOISTURE_CONTENTS = "both moisture contents are greater than 0"
RULE_NOT_EMPTY = "the catalogue has at least one type"


class CatalogueError(Exception):
    def __init__(self, file_name, line, rule, detail=""):
        self.file_name = file_name
        self.line = line
        self.rule = rule
        text = f"{file_name}:{line}: {rule}" if line else f"{file_name}: {rule}"
        super().__init__(text + (f" ({detail})" if detail else ""))


def _rows(text, file_name, columns):
    """The data rows of a catalogue file as (line number, fields)."""
    header_seen = False
    rows = []
    for number, line in enumerate(text.split("\n"), start=1):
        line = line.rstrip("\r")
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if not header_seen:
            if fields != columns:
                raise CatalogueError(file_name, number, RULE_HEADER, "expected: " + " | ".join(columns))
            header_seen = True
            continue
        if len(fields) != len(columns):
            raise CatalogueError(file_name, number, RULE_COLUMNS,
                                 f"{len(fields)} fields, {len(columns)} columns")
        rows.append((number, fields))
    if not header_seen:
        raise CatalogueError(file_name, 0, RULE_HEADER, "no column line")
    if not rows:
        raise CatalogueError(file_name, 0, RULE_NOT_EMPTY)
    return rows


def _name(text, file_name, line):
    if not text or text != text.strip():
        raise CatalogueError(file_name, line, RULE_NAME, repr(text))
    return text


def _number(text, file_name, line):
    try:
        value = float(text)
    except ValueError:
        raise CatalogueError(file_name, line, RULE_NUMBER, repr(text)) from None
    # float() also reads "nan", "inf" and "1_000": none of them is a decimal number.
    if not math.isfinite(value) or "_" in text or text != text.strip():
        raise CatalogueError(file_name, line, RULE_NUMBER, repr(text))
    return value


def _numbers(text, file_name, line):
    return [_number(item, file_name, line) for item in text.split(LIST_SEPARATOR)]


def _densities(text, file_name, line):
    densities = _numbers(text, file_name, line)
    for before, after in zip(densities, densities[1:]):
        if not after > before:
            raise CatalogueError(file_name, line, RULE_DENSITIES, f"{after:g} after {before:g}")
    return densities


def _once_or_per_density(text, count, file_name, line):
    values = _numbers(text, file_name, line)
    if len(values) not in (1, count):
        raise CatalogueError(file_name, line, RULE_PERMEABILITY,
                             f"{len(values)} values for {count} densities")
    return values


def _increases(text, uses, densities, file_name, line):
    """The increases in the catalogue's order (use after use for one per use and density)."""
    runs = text.split(USE_RUN_SEPARATOR)
    if len(runs) > 1:
        values = [_numbers(run, file_name, line) for run in runs]
        if len(runs) != uses or densities == 1 or any(len(run) != densities for run in values):
            raise CatalogueError(file_name, line, RULE_INCREASES,
                                 f"{len(runs)} runs for {uses} uses and {densities} densities")
        return [value for run in values for value in run]
    values = _numbers(text, file_name, line)
    n = len(values)
    # One per use and density must show its runs; a count that is the number of
    # uses and of densities at once could be read either way.
    if n == 1 or (n == uses) != (n == densities):
        return values
    raise CatalogueError(file_name, line, RULE_INCREASES, f"{n} values for {uses} uses and {densities} densities")


def read_uni10351(text, file_name="UNI 10351 catalogue"):
    """The types of the UNI 10351 file as [(name, [sub-type dict, ...]), ...]."""
    types = []
    seen = set()
    for line, fields in _rows(text, file_name, UNI10351_COLUMNS):
        type_name = _name(fields[0], file_name, line)
        if not types or types[-1][0] != type_name:
            if type_name in seen:
                raise CatalogueError(file_name, line, RULE_TYPE_TOGETHER, repr(type_name))
            seen.add(type_name)
            types.append((type_name, [], line))
        sub_types = types[-1][1]
        uses = [] if fields[2] == NONE else [_name(use, file_name, line) for use in fields[2].split(LIST_SEPARATOR)]
        densities = _densities(fields[3], file_name, line)
        conductivities = _numbers(fields[4], file_name, line)
        if len(conductivities) != len(densities):
            raise CatalogueError(file_name, line, RULE_CONDUCTIVITIES,
                                 f"{len(conductivities)} values for {len(densities)} densities")
        increases = _increases(fields[5], max(len(uses), 1), len(densities), file_name, line)
        dry = _once_or_per_density(fields[6], len(densities), file_name, line)
        humid = _once_or_per_density(fields[7], len(densities), file_name, line)
        if (fields[8] == NONE) != (fields[9] == NONE):
            raise CatalogueError(file_name, line, RULE_MOISTURE_PAIR)
        moisture = None
        if fields[8] != NONE:
            moisture = (_number(fields[8], file_name, line), _number(fields[9], file_name, line))
        if sub_types:
            if bool(sub_types[0]["uses"]) != bool(uses):
                raise CatalogueError(file_name, line, RULE_USES_OF_TYPE, repr(type_name))
            if (sub_types[0]["moisture"] is None) != (moisture is None):
                raise CatalogueError(file_name, line, RULE_MOISTURE_OF_TYPE, repr(type_name))
        sub_types.append({"name": _name(fields[1], file_name, line), "uses": uses, "densities": densities,
                          "conductivities": conductivities, "increases": increases, "dry": dry, "humid": humid,
                          "moisture": moisture, "line": line})
    return [(name, sub_types) for name, sub_types, _ in types]


def read_en1745(text, file_name="EN 1745 catalogue"):
    """The types of the EN 1745 file as [type dict, ...]."""
    types = []
    for line, fields in _rows(text, file_name, EN1745_COLUMNS):
        f = _number(fields[1], file_name, line)
        if f == 0:
            raise CatalogueError(file_name, line, RULE_COEFFICIENT)
        at50 = _number(fields[2], file_name, line)
        at80 = _number(fields[3], file_name, line)
        if not (at50 > 0 and at80 > 0):
            raise CatalogueError(file_name, line, RULE_MOISTURE_CONTENTS, f"{at50:g} and {at80:g}")
        densities = _densities(fields[4], file_name, line)
        fractiles = []
        for column in (5, 6):
            values = _numbers(fields[column], file_name, line)
            if len(values) != len(densities):
                raise CatalogueError(file_name, line, RULE_CONDUCTIVITIES,
                                     f"{EN1745_COLUMNS[column]}: {len(values)} values for {len(densities)} densities")
            fractiles.append(values)
        types.append({"name": _name(fields[0], file_name, line), "f": f, "u50": at50, "u80": at80,
                      "densities": densities, "p50": fractiles[0], "p90": fractiles[1],
                      "humid": _once_or_per_density(fields[7], len(densities), file_name, line),
                      "dry": _once_or_per_density(fields[8], len(densities), file_name, line), "line": line})
    return types


def _c_string(text):
    """A C++ string literal of the UTF-8 bytes of `text`; octal escapes for all but printable ASCII."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F and char != "?":
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def _c_number(value):
    # repr gives the shortest decimal that reads back to the same double.
    return repr(float(value))


class _Writer:
    def __init__(self):
        self.arrays = []
        self.count = 0

    def numbers(self, values):
        name = f"numbers{self.count}"
        self.count += 1
        self.arrays.append(f"constexpr double {name}[] = {{{', '.join(_c_number(v) for v in values)}}};")
        return f"{{{name}, {len(values)}}}"

    def names(self, values):
        if not values:
            return "{nullptr, 0}"
        name = f"names{self.count}"
        self.count += 1
        self.arrays.append(f"constexpr const char* {name}[] = {{{', '.join(_c_string(v) for v in values)}}};")
        return f"{{{name}, {len(values)}}}"


def generate(uni_types, en_types, sources):
    writer = _Writer()
    sub_type_rows = []
    type_rows = []
    for type_name, sub_types in uni_types:
        first = len(sub_type_rows)
        for s in sub_types:
            u, dm = s["moisture"] if s["moisture"] else (0.0, 0.0)
            sub_type_rows.append(
                f"    {{{_c_string(s['name'])}, {writer.names(s['uses'])}, {writer.numbers(s['densities'])}, "
                f"{writer.numbers(s['conductivities'])}, {writer.numbers(s['increases'])}, "
                f"{writer.numbers(s['dry'])}, {writer.numbers(s['humid'])}, "
                f"{'true' if s['moisture'] else 'false'}, {_c_number(u)}, {_c_number(dm)}}},")
        type_rows.append(f"    {{{_c_string(type_name)}, subTypes10351 + {first}, {len(sub_types)}}},")
    en_rows = []
    for t in en_types:
        en_rows.append(
            f"    {{{_c_string(t['name'])}, {_c_number(t['f'])}, {_c_number(t['u50'])}, {_c_number(t['u80'])}, "
            f"{writer.numbers(t['densities'])}, {writer.numbers(t['p50'])}, {writer.numbers(t['p90'])}, "
            f"{writer.numbers(t['humid'])}, {writer.numbers(t['dry'])}}},")
    lines = [
        "// Written by tools/make_material_catalogues.py from " + " and ".join(sources) + ";",
        "// edit those files, not this one.",
        "",
        '#include "wxTorviConstructionMaterials2/BuiltInCatalogueTables.h"',
        "",
        "namespace TorviKastelworksWidgets::catalogue_tables",
        "{",
        "",
        "namespace generated_rows",
        "{",
        "",
        *writer.arrays,
        "",
        "constexpr SubType10351 subTypes10351[] = {",
        *sub_type_rows,
        "};",
        "",
        "constexpr Type10351 types10351[] = {",
        *type_rows,
        "};",
        "",
        "constexpr Type1745 types1745[] = {",
        *en_rows,
        "};",
        "",
        "} // namespace generated_rows",
        "",
        "List<Type10351> uni10351Types()",
        "{",
        f"    return {{generated_rows::types10351, {len(type_rows)}}};",
        "}",
        "",
        "List<Type1745> en1745Types()",
        "{",
        f"    return {{generated_rows::types1745, {len(en_rows)}}};",
        "}",
        "",
        "} // namespace TorviKastelworksWidgets::catalogue_tables",
        "",
    ]
    return "\n".join(lines)


def _read_text(path):
    try:
        with open(path, "rb") as stream:
            data = stream.read()
    except OSError as error:
        raise CatalogueError(path, 0, "the file can be read", error.strerror) from None
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as error:
        line = data[:error.start].count(b"\n") + 1
        raise CatalogueError(path, line, RULE_UTF8) from None


def _write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as stream:
            if stream.read() == text:
                # Touch it all the same: the build compares its time with the inputs'.
                os.utime(path)
                return
    except OSError:
        pass
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".catalogues-")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as stream:
            stream.write(text)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--uni10351", required=True)
    parser.add_argument("--en1745", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args(argv)
    try:
        uni = read_uni10351(_read_text(args.uni10351), args.uni10351)
        en = read_en1745(_read_text(args.en1745), args.en1745)
    except CatalogueError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    sources = [os.path.basename(args.uni10351), os.path.basename(args.en1745)]
    _write_if_changed(args.output, generate(uni, en, sources))
    return 0


if __name__ == "__main__":
    sys.exit(main())
