#!/usr/bin/python3
"""clang-tidy over the translation units of a compile database, in parallel, skipping a unit
whose exact input passed before.

Usage: tidy_cached.py BUILD_DIR ROOT SOURCE_REGEX CACHE_DIR JOBS

A unit's input is everything clang-tidy's verdict depends on: the clang-tidy version, the checks
(.clang-tidy), the header filter, the compile arguments and the preprocessed source, which holds
every header the unit reads. Paths below ROOT are written relative to it, so that a clone in
another folder finds what an earlier one checked. Only a unit without a finding is remembered:
a finding is reported on every run until it is fixed.

The database is a GCC build's: its precompiled header (GCC's format, which clang cannot read)
is left out, so each unit is read from its own includes.
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

CLANG_TIDY = "clang-tidy-14"
CLANG = "clang++-14"
FINDING = re.compile(r":\d+:\d+: (warning|error): ")
# Flags of GCC's that clang does not know (the toolkit asks for this one when GCC compiles).
GCC_ONLY = {"-fno-gnu-unique"}


def compile_arguments(entry):
    """The entry's compiler arguments for clang: no precompiled header, no outputs."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = []
    skip_next = False
    for word, following in zip(words, words[1:] + [""]):
        if skip_next:
            skip_next = False
            continue
        if word == "-include" and following.endswith("cmake_pch.hxx"):
            skip_next = True
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip_next = True
        elif word in GCC_ONLY or word in ("-Winvalid-pch", "-MD", "-MMD", "-c"):
            continue
        elif word == entry["file"]:
            continue
        else:
            kept.append(word)
    return kept


def unit_key(entry, arguments, fixed, root):
    preprocessed = subprocess.run(
        [CLANG, "-E"] + arguments[1:] + [entry["file"]],
        cwd=entry["directory"], capture_output=True, check=False)
    if preprocessed.returncode != 0:
        return None  # clang-tidy will say why
    digest = hashlib.sha256(fixed)
    for part in arguments[1:] + [os.path.relpath(entry["file"], root)]:
        digest.update(part.replace(root, "<root>").encode() + b"\0")
    digest.update(preprocessed.stdout.replace(root.encode(), b"<root>"))
    return digest.hexdigest()


def check(entry, arguments, database_dir, header_filter, fixed, root, cache_dir):
    key = unit_key(entry, arguments, fixed, root)
    if key and os.path.exists(os.path.join(cache_dir, key)):
        return entry["file"], "cached", ""
    result = subprocess.run(
        [CLANG_TIDY, "-quiet", "-p", database_dir, "--header-filter=" + header_filter,
         entry["file"]],
        capture_output=True, text=True, check=False)
    output = result.stdout + result.stderr
    passed = result.returncode == 0 and not FINDING.search(output)
    if passed and key:
        with open(os.path.join(cache_dir, key), "w", encoding="utf-8"):
            pass
    return entry["file"], "passed" if passed else "failed", output


def main():
    build_dir, root, source_regex, cache_dir, jobs = sys.argv[1:]
    root = os.path.realpath(root)
    os.makedirs(cache_dir, exist_ok=True)
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as file:
        database = json.load(file)
    sources = re.compile(source_regex)
    entries = [entry for entry in database if sources.search(entry["file"])]
    if not entries:
        print(f"no translation unit of {build_dir} matches {source_regex}", file=sys.stderr)
        return 1

    version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as file:
        checks = file.read()
    fixed = version + b"\0" + checks + b"\0" + source_regex.replace(root, "<root>").encode()

    with tempfile.TemporaryDirectory() as database_dir:
        rewritten = []
        for entry in entries:
            arguments = compile_arguments(entry)
            rewritten.append({"directory": entry["directory"], "file": entry["file"],
                              "arguments": arguments + ["-c", entry["file"]]})
        with open(os.path.join(database_dir, "compile_commands.json"), "w",
                  encoding="utf-8") as file:
            json.dump(rewritten, file)
        with concurrent.futures.ThreadPoolExecutor(max_workers=int(jobs)) as pool:
            results = list(pool.map(
                lambda entry: check(entry, compile_arguments(entry), database_dir,
                                    source_regex, fixed, root, cache_dir),
                entries))

    failed = [(name, output) for name, verdict, output in results if verdict == "failed"]
    for name, output in failed:
        print(f"== {os.path.relpath(name, root)}\n{output}", end="")
    cached = sum(1 for _, verdict, _ in results if verdict == "cached")
    print(f"clang-tidy: {len(results)} translation units, {cached} unchanged since they passed,"
          f" {len(results) - cached} checked, {len(failed)} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
