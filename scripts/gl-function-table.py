#!/usr/bin/env python3
"""Writes the table of every OpenGL function with what brings it, read from the Khronos registry
(gl.xml): the first OpenGL version that has it in the compatibility profile and in the core profile
(none when a profile never has it), and the extensions that add it, each for the profiles it adds it
to. wglGetProcAddress answers from this table for the current context (GlFunctionTable.h).

The core profile's versions are those of OpenGL without its deprecated functions: what 3.0
deprecated, 3.1 removed and gl.xml removes from the core profile at 3.2. So a function the core
profile keeps dates from the version that brought it, and the same column serves a
forward-compatible 3.0 or 3.1 context, which has no profile but lacks those functions too.

Usage: gl-function-table.py <gl.xml> <output .cpp>"""
import sys
import xml.etree.ElementTree as ElementTree

COMPATIBILITY, CORE = 1, 2


def profiles_of(element, inherited=COMPATIBILITY | CORE):
    profile = element.get("profile")
    if profile == "core":
        return inherited & CORE
    if profile == "compatibility":
        return inherited & COMPATIBILITY
    return inherited


def main(registry_path, output_path):
    registry = ElementTree.parse(registry_path).getroot()
    commands = sorted(command.find("proto/name").text for command in registry.find("commands").findall("command"))
    # version (major * 10 + minor) from which each profile has the function; 0: never.
    versions = {name: [0, 0] for name in commands}
    features = [feature for feature in registry.findall("feature") if feature.get("api") == "gl"]
    features.sort(key=lambda feature: float(feature.get("number")))
    for feature in features:
        major, minor = feature.get("number").split(".")
        number = int(major) * 10 + int(minor)
        for element in feature:
            if element.get("api") not in (None, "gl"):
                continue
            profiles = profiles_of(element)
            for command in element.findall("command"):
                name = command.get("name")
                if element.tag == "require":
                    for index, bit in enumerate((COMPATIBILITY, CORE)):
                        if profiles & bit and versions[name][index] == 0:
                            versions[name][index] = number
                elif element.tag == "remove" and profiles & CORE:
                    versions[name][1] = 0
    extension_names = []
    brought_by = {name: {} for name in commands}
    for extension in registry.find("extensions"):
        supported = extension.get("supported", "").split("|")
        if "gl" not in supported and "glcore" not in supported:
            continue
        extension_profiles = (COMPATIBILITY if "gl" in supported else 0) | (CORE if "glcore" in supported else 0)
        index = None
        for element in extension.findall("require"):
            if element.get("api") not in (None, "gl"):
                continue
            profiles = profiles_of(element, extension_profiles)
            for command in element.findall("command"):
                if index is None:
                    index = len(extension_names)
                    extension_names.append(extension.get("name"))
                table = brought_by[command.get("name")]
                table[index] = table.get(index, 0) | profiles

    references = []
    rows = []
    for name in commands:
        first = len(references)
        for index, profiles in sorted(brought_by[name].items()):
            references.append(index * 4 + profiles)
        compatibility, core = versions[name]
        if compatibility == 0 and core == 0 and first == len(references):
            continue  # a function of OpenGL ES only
        rows.append(f'    {{"{name}", {compatibility}, {core}, {first}, {len(references) - first}}},')

    with open(output_path, "w", encoding="utf-8") as out:
        out.write("// Made at build time by scripts/gl-function-table.py from the Khronos registry's gl.xml.\n")
        out.write('#include "platform/winapi/GlFunctionTable.h"\n\n')
        out.write("namespace openglpanel::winapi::gl_registry {\n\n")
        out.write("const char* const extensionNames[] = {\n")
        out.writelines(f'    "{name}",\n' for name in extension_names)
        out.write("};\n\nconst unsigned short extensionReferences[] = {\n")
        for start in range(0, len(references), 16):
            out.write("    " + ", ".join(str(value) for value in references[start:start + 16]) + ",\n")
        out.write("};\n\nconst GlFunction functions[] = {\n")
        out.write("\n".join(rows) + "\n};\n\n")
        out.write(f"const std::size_t functionCount = {len(rows)};\n\n")
        out.write("} // namespace openglpanel::winapi::gl_registry\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
