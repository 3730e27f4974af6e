// A current GL context, a screen device context with a logical font selected into it, and a
// block of display-list names: what wglUseFontBitmapsA and wglUseFontOutlinesA work with.
#pragma once

#include "platform/winapi/FontCalls.h"
#include "platform/winapi/WinApi.h"
#include "tests/support/GlContextFixture.h"

class FontListFixture : public GlContextFixture {
protected:
    static constexpr DWORD firstCode = 32;
    static constexpr DWORD codeCount = 224; // 32..255: the whole printable Windows-1252 range

    void SetUp() override
    {
        GlContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        dc = GetDC(nullptr);
        ASSERT_NE(dc, nullptr);
        listBase = glGenLists(codeCount);
        ASSERT_NE(listBase, 0u);
    }
    void TearDown() override
    {
        if (listBase != 0)
            glDeleteLists(listBase, codeCount);
        if (dc != nullptr) {
            if (previousFont != nullptr)
                SelectObject(dc, previousFont);
            ReleaseDC(nullptr, dc);
        }
        if (font != nullptr)
            DeleteObject(font);
        GlContextFixture::TearDown();
    }

    // Selects a new logical font made from logFont into the device context.
    void SelectFont(const LOGFONTA& logFont)
    {
        font = CreateFontIndirectA(&logFont);
        ASSERT_NE(font, nullptr);
        previousFont = SelectObject(dc, font);
    }
    GLuint ListOf(unsigned code) const { return listBase + (code - firstCode); }

    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previousFont = nullptr;
    GLuint listBase = 0;
};
