#!/usr/bin/env python3
"""Writes the C++ tables of UnicodeTables.h from the Unicode data (Debian's unicode-data):

    make_unicode_tables.py CaseFolding.txt UnicodeData.txt OUTPUT.cpp

Simple case folding (statuses C and S), every code point's full canonical decomposition (each
decomposition applied again to its parts, so that one look-up gives the whole), and the non-zero
canonical combining classes as runs of code points. Hangul syllables are left to the code: they
decompose by arithmetic.
"""
import os
import sys


def fields(path):
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def case_folds(path):
    folds = {}
    for code, status, mapping, *_ in fields(path):
        if status in ("C", "S"):
            folds[int(code, 16)] = int(mapping, 16)
    return folds


def canonical_data(path):
    decompositions, classes = {}, {}
    for row in fields(path):
        code = int(row[0], 16)
        if row[3] != "0":
            classes[code] = int(row[3])
        if row[5] and not row[5].startswith("<"):
            decompositions[code] = [int(part, 16) for part in row[5].split()]

    def full(code):
        if code not in decompositions:
            return [code]
        return [whole for part in decompositions[code] for whole in full(part)]

    return {code: full(code) for code in decompositions}, classes


def runs(classes):
    out = []
    for code in sorted(classes):
        if out and out[-1][1] == code - 1 and out[-1][2] == classes[code]:
            out[-1][1] = code
        else:
            out.append([code, code, classes[code]])
    return out


def rows(items, per_line):
    lines = []
    for at in range(0, len(items), per_line):
        lines.append("    " + " ".join(items[at:at + per_line]))
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folds = case_folds(sys.argv[1])
    decompositions, classes = canonical_data(sys.argv[2])
    pool, entries = [], []
    for code in sorted(decompositions):
        parts = decompositions[code]
        if len(parts) > 255 or len(pool) + len(parts) > 65535:
            sys.exit("a decomposition too long for the table's fields")
        entries.append("{0x%04X, %d, %d}," % (code, len(pool), len(parts)))
        pool.extend(parts)
    sources = " and ".join(os.path.basename(path) for path in sys.argv[1:3])
    text = f"""// Made by make_unicode_tables.py from {sources}: not to be edited.
#include "common/UnicodeTables.h"

namespace kodra::unicode {{

const CaseFold kCaseFolds[] = {{
{rows(["{0x%04X, 0x%04X}," % item for item in sorted(folds.items())], 6)}
}};
const std::size_t kCaseFoldCount = sizeof(kCaseFolds) / sizeof(kCaseFolds[0]);

const Decomposition kDecompositions[] = {{
{rows(entries, 5)}
}};
const std::size_t kDecompositionCount = sizeof(kDecompositions) / sizeof(kDecompositions[0]);

const char32_t kDecomposed[] = {{
{rows(["0x%04X," % code for code in pool], 10)}
}};

const CombiningRun kCombiningRuns[] = {{
{rows(["{0x%04X, 0x%04X, %d}," % tuple(run) for run in runs(classes)], 4)}
}};
const std::size_t kCombiningRunCount = sizeof(kCombiningRuns) / sizeof(kCombiningRuns[0]);

}}  // namespace kodra::unicode
"""
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
