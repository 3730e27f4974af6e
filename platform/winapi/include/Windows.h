/* Windows finds <windows.h> under any case; programs written for it often spell it so. */
#pragma once

#include "windows.h"
