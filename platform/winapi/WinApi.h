// The one header the system's code includes for the Windows calls it makes, as it would include
// <windows.h>: types and constants, GDI, USER, WGL (fonts included) and the last-error code.
#pragma once

#include "platform/winapi/WinTypes.h"

#include "platform/winapi/FontCalls.h"
#include "platform/winapi/Gdi.h"
#include "platform/winapi/LastError.h"
#include "platform/winapi/User.h"
#include "platform/winapi/Wgl.h"
