// The same Windows OpenGL code as a C++ port compiles it.
#include "WglTriangle.c" // NOLINT(bugprone-suspicious-include): the same source, read as C++
