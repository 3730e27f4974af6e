# Turns the icon's PNG files into a C++ source defining
# `extern const std::span<const std::string_view> SYMBOL`: each file's bytes whole, in the order
# given. INPUTS lists the files separated by |.
string(REPLACE "|" ";" inputs "${INPUTS}")
set(entries "")
foreach(input IN LISTS inputs)
    file(READ ${input} hex HEX)
    file(SIZE ${input} size)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
    string(APPEND entries "    std::string_view(\"${escaped}\", ${size}),\n")
endforeach()
file(WRITE ${OUTPUT} "#include <span>
#include <string_view>

extern const std::span<const std::string_view> ${SYMBOL};

namespace {
constexpr std::string_view files[] = {
${entries}};
}

constexpr std::span<const std::string_view> ${SYMBOL}(files);
")
