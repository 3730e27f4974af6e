// The C source beside it read as C++: the Windows headers are the same in both languages.
#include "WindowsHeaderInC.c" // NOLINT(bugprone-suspicious-include): the same source, read as C++
