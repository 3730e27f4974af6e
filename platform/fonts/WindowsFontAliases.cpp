// The aliases are fontconfig rules of the same kind as its own metric aliases (Arial to Liberation
// Sans): the free face is preferred before the Windows name, with the same binding strength, so a
// machine that has the Windows face still sees the free one first and gets the same widths
// everywhere.
#include "platform/fonts/WindowsFontAliases.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

namespace openglpanel::fonts {

namespace {

struct Alias {
    const char* windowsName;
    const char* freeFaces; // <family> elements, best first
};

constexpr const char* kSans = "<family>Liberation Sans</family><family>Arimo</family>";
constexpr const char* kSerif = "<family>Liberation Serif</family><family>Tinos</family>";
constexpr const char* kMono = "<family>Liberation Mono</family><family>Cousine</family>";

// The dialog faces have no metric twin; Liberation Sans is the closest in width (DejaVu Sans,
// fontconfig's default, is about 15 % wider).
constexpr Alias kAliases[] = {
    {"MS Sans Serif", kSans}, {"Microsoft Sans Serif", kSans},
    {"MS Shell Dlg", kSans},  {"MS Shell Dlg 2", kSans},
    {"Tahoma", kSans},        {"Segoe UI", kSans},
    {"Arial", kSans},         {"Times New Roman", kSerif},
    {"Courier New", kMono},
};

std::string AliasRules()
{
    std::string rules = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const Alias& alias : kAliases) {
        rules += "<alias binding=\"same\"><family>";
        rules += alias.windowsName;
        rules += "</family><prefer>";
        rules += alias.freeFaces;
        rules += "</prefer></alias>\n";
    }
    rules += "</fontconfig>\n";
    return rules;
}

} // namespace

bool InstallWindowsFontAliases()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        if (FcInit() == FcFalse) {
            return;
        }
        const std::string rules = AliasRules();
        installed =
            FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                           reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) == FcTrue;
    });
    return installed;
}

} // namespace openglpanel::fonts
