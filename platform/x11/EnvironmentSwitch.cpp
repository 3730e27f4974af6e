/*
 * Reads one environment variable as an on/off switch, looked up anew at every call.
 */
#include "platform/x11/EnvironmentSwitch.h"

#include <cstdlib>
#include <string_view>

namespace openglpanel::x11 {

bool EnvironmentSwitchOn(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' && std::string_view(value) != "0";
}

} // namespace openglpanel::x11
