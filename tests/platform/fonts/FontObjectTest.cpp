// CreateFontIndirectA's logical fonts as GDI objects: what GetObjectA gives back, selection into a
// device context, deletion, and the failures.
#include "platform/winapi/FontCalls.h"
#include "platform/winapi/TestSeam.h"
#include "platform/winapi/WinApi.h"
#include "tests/platform/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace openglpanel::winapi;
using namespace openglpanel::fonts;

namespace {

// The output is prefilled with 0xAB so that memcmp also catches any byte left unwritten. 60 is
// sizeof(LOGFONTA); a buffer of 59 is one byte short and must give 0.
TEST(FontObject, GivesBackTheWholeLogFont)
{
    LOGFONTA asked = MakeLogFont("Times New Roman", -17, FW_BOLD, true);
    asked.lfWidth = 5;
    asked.lfEscapement = 900;
    asked.lfUnderline = 1;
    asked.lfQuality = 3;
    asked.lfPitchAndFamily = 0x22;
    HFONT font = CreateFontIndirectA(&asked);
    ASSERT_NE(font, nullptr);

    LOGFONTA got;
    std::memset(&got, 0xAB, sizeof(got));
    EXPECT_EQ(GetObjectA(font, sizeof(LOGFONTA), &got), 60);
    EXPECT_EQ(std::memcmp(&got, &asked, sizeof(LOGFONTA)), 0);
    EXPECT_EQ(GetObjectA(font, 0, nullptr), 60); // the size a description takes
    EXPECT_EQ(GetObjectA(font, 59, &got), 0);
    EXPECT_TRUE(DeleteObject(font));
}

// Changing the caller's LOGFONTA after creation must not reach the font object.
TEST(FontObject, KeepsItsOwnCopy)
{
    LOGFONTA asked = MakeLogFont("Arial", -9);
    HFONT font = CreateFontIndirectA(&asked);
    std::strcpy(asked.lfFaceName, "Courier New");
    asked.lfHeight = 40;
    LOGFONTA got{};
    ASSERT_EQ(GetObjectA(font, sizeof(got), &got), 60);
    EXPECT_STREQ(got.lfFaceName, "Arial");
    EXPECT_EQ(got.lfHeight, -9);
    DeleteObject(font);
}

// SelectObject returns the object it replaces: first the device context's own font, then each font
// in turn. The original font is selected back before either font is deleted.
TEST(FontObject, IsSelectedAndDeletedAsAnyGdiObject)
{
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const LOGFONTA logFont = MakeLogFont("Arial", -12);
    HFONT first = CreateFontIndirectA(&logFont);
    HFONT second = CreateFontIndirectA(&logFont);
    HGDIOBJ system = SelectObject(dc, first);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(SelectObject(dc, second), first);
    EXPECT_EQ(SelectObject(dc, system), second);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
    // Gone: the handle no longer describes anything.
    SetLastError(ERROR_SUCCESS);
    LOGFONTA got{};
    EXPECT_EQ(GetObjectA(first, sizeof(got), &got), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    ReleaseDC(nullptr, dc);
}

// FailCall makes one later CreateFontIndirectA call fail with the given error. ClearFailures
// resets the seam so later tests are unaffected.
TEST(FontObject, FailsAsWindowsReports)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    const LOGFONTA logFont = MakeLogFont("Arial", -12);
    test_seam::FailCall("CreateFontIndirectA", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(CreateFontIndirectA(&logFont), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    HFONT font = CreateFontIndirectA(&logFont); // only the one call was made to fail
    EXPECT_NE(font, nullptr);
    DeleteObject(font);
    test_seam::ClearFailures();
}

} // namespace
