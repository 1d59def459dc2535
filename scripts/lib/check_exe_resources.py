"""Checks, from the file, that a Windows program carries what a station's Windows shows of it.

  check_exe_resources.py PROGRAM --company NAME --version X.Y.Z --icon-sizes 16,32,48

- an icon whose pictures include every size asked for;
- a version resource: company, product name, file description and copyright present, the
  company the one asked for, file and product version the version asked for, in the strings
  and in the fixed part;
- no manifest that requests an execution level: such a program would lose the registry
  virtualization that keeps a standard user's settings;
- none of the words from which Windows guesses an installer (and asks for elevation at every
  start of a 32-bit program without a requested execution level) in the file name or the
  version strings.
Prints what it found; exits 1, naming each fault, when anything is missing or wrong.
"""

import argparse
import os
import struct
import sys

import pefile

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
RT_VERSION = pefile.RESOURCE_TYPE["RT_VERSION"]
RT_MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
INSTALLER_WORDS = ("install", "setup", "update", "patch")
REQUIRED_STRINGS = ("CompanyName", "ProductName", "FileDescription", "LegalCopyright",
                    "FileVersion", "ProductVersion")


def resources(pe, type_id):
    """(name or id, data) of every resource of the type, each language."""
    found = []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != type_id:
            continue
        for entry in kind.directory.entries:
            key = str(entry.name) if entry.name is not None else entry.id
            for language in entry.directory.entries:
                data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                found.append((key, data))
    return found


def icon_groups(pe):
    """Per icon group: the sizes of its pictures, each checked to be present."""
    icons = {key for key, _ in resources(pe, RT_ICON)}
    groups = []
    for key, data in resources(pe, RT_GROUP_ICON):
        _, _, count = struct.unpack_from("<HHH", data, 0)
        sizes = []
        for i in range(count):
            width, height, _, _, _, _, _, icon_id = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
            if icon_id in icons:
                sizes.append((width or 256, height or 256))
        groups.append((key, sizes))
    return groups


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            if getattr(entry, "Key", b"") == b"StringFileInfo":
                for table in entry.StringTable:
                    for name, value in table.entries.items():
                        strings[name.decode()] = value.decode()
    return strings


def fixed_version(pe):
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        return None
    info = fixed[0]
    return (info.FileVersionMS >> 16, info.FileVersionMS & 0xFFFF, info.FileVersionLS >> 16,
            info.ProductVersionMS >> 16, info.ProductVersionMS & 0xFFFF,
            info.ProductVersionLS >> 16)


def check(path, company, version, icon_sizes):
    faults = []
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])

    groups = icon_groups(pe)
    if not groups:
        faults.append("no icon")
    else:
        key, sizes = groups[0]
        print(f"icon {key}: " + ", ".join(f"{w}x{h}" for w, h in sizes))
        for size in icon_sizes:
            if (size, size) not in sizes:
                faults.append(f"the icon has no {size}x{size} picture")

    strings = version_strings(pe)
    if not strings:
        faults.append("no version resource")
    for name, value in sorted(strings.items()):
        print(f"version {name}: {value}")
    for name in REQUIRED_STRINGS:
        if strings and not strings.get(name, "").strip():
            faults.append(f"no {name} in the version resource")
    if strings.get("CompanyName", company) != company:
        faults.append(f"the company is '{strings['CompanyName']}', not '{company}'")
    for name in ("FileVersion", "ProductVersion"):
        if strings.get(name, version) != version:
            faults.append(f"{name} is '{strings[name]}', not '{version}'")
    numbers = tuple(int(part) for part in version.split("."))
    fixed = fixed_version(pe)
    if strings and fixed != numbers + numbers:
        faults.append(f"the fixed version is {fixed}, not {version} for file and product")

    manifests = resources(pe, RT_MANIFEST)
    print(f"manifests: {len(manifests)}")
    for key, data in manifests:
        if b"requestedExecutionLevel" in data:
            faults.append(f"manifest {key} requests an execution level")

    for where, text in [("the file name", os.path.basename(path))] + \
            [(f"the version's {name}", value) for name, value in strings.items()]:
        for word in INSTALLER_WORDS:
            if word in text.lower():
                faults.append(f"{where} holds '{word}', from which Windows guesses an installer")

    for fault in faults:
        print(f"{path}: {fault}", file=sys.stderr)
    return not faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--company", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--icon-sizes", required=True)
    args = parser.parse_args()
    sizes = [int(size) for size in args.icon_sizes.split(",")]
    sys.exit(0 if check(args.program, args.company, args.version, sizes) else 1)


if __name__ == "__main__":
    main()
