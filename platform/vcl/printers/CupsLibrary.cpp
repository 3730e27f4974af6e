#include "platform/vcl/printers/CupsLibrary.h"

#include "platform/vcl/classes/Exceptions.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace openglpanel::vcl {

namespace {

// The library as Debian installs it (libcups2), found the way the dynamic linker finds what a
// program links.
constexpr const char* kLibrary = "libcups.so.2";

// The calls, or why there are none.
struct Loaded {
    CupsCalls calls{};
    std::string failure;
};

Loaded Load()
{
    Loaded loaded;
    // Kept open for the process: the toolkit's print support holds it too once a job has started.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        loaded.failure =
            std::string("Cannot load the CUPS library: ") + (reason != nullptr ? reason : kLibrary);
        return loaded;
    }
    const auto resolve = [&](const char* name, auto& call) {
        if (!loaded.failure.empty()) {
            return;
        }
        if (void* found = dlsym(library, name); found != nullptr) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(found);
        } else {
            loaded.failure = std::string("Cannot load the CUPS library: ") + kLibrary + " has no " + name;
        }
    };
    CupsCalls& c = loaded.calls;
    resolve("cupsSetServer", c.cupsSetServer);
    resolve("cupsServer", c.cupsServer);
    resolve("cupsGetDests2", c.cupsGetDests2);
    resolve("cupsFreeDests", c.cupsFreeDests);
    resolve("cupsGetDest", c.cupsGetDest);
    resolve("cupsGetOption", c.cupsGetOption);
    resolve("cupsCopyDestInfo", c.cupsCopyDestInfo);
    resolve("cupsFreeDestInfo", c.cupsFreeDestInfo);
    resolve("cupsFindDestDefault", c.cupsFindDestDefault);
    resolve("ippGetValueTag", c.ippGetValueTag);
    resolve("ippGetResolution", c.ippGetResolution);
    resolve("cupsLastError", c.cupsLastError);
    resolve("cupsLastErrorString", c.cupsLastErrorString);
    resolve("cupsGetPPD2", c.cupsGetPPD2);
    resolve("ppdOpenFile", c.ppdOpenFile);
    resolve("ppdClose", c.ppdClose);
    if (!loaded.failure.empty()) {
        dlclose(library);
    }
    return loaded;
}

} // namespace

const CupsCalls& Cups()
{
    static const Loaded loaded = Load();
    if (!loaded.failure.empty()) {
        throw EPrinter(AnsiString(loaded.failure));
    }
    return loaded.calls;
}

} // namespace openglpanel::vcl
