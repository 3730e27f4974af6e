// Stands in for the class library's 8-bit string: Windows-1252 bytes, read up to the first NUL
// when made from a C string. Conversion to the toolkit's Unicode text lives in TextCodec.h.
#pragma once

#include "platform/wintypes/Export.h"

#include <string>

class OPENGLPANEL_API AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : bytes(text != nullptr ? text : "") {}
    explicit AnsiString(std::string text) : bytes(text.c_str()) {}

    const char* c_str() const { return bytes.c_str(); }
    int Length() const { return static_cast<int>(bytes.size()); }
    bool IsEmpty() const { return bytes.empty(); }
    const std::string& str() const { return bytes; }

    AnsiString operator+(const AnsiString& other) const { return AnsiString(bytes + other.bytes); }
    bool operator==(const AnsiString& other) const = default;

private:
    std::string bytes; // never holds a NUL
};
