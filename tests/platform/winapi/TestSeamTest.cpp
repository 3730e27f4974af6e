// The test seam: a named call fails with the planned code as many times as planned, and message
// boxes are collected instead of shown, or handed to the presenter.
#include "AttachedWindowTest.h"
#include "platform/winapi/WglExtensionCalls.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Fixture for the seam tests. SetUp leaves `dc` with a pixel format and two contexts on it,
// `context` and `otherContext`, so that calls needing either a format or a second context to share
// with have something to act on. TearDown turns message-box collection off and removes the
// presenter so that neither setting reaches the next test.
class TestSeam : public AttachedWindowTest {
protected:
    void SetUp() override
    {
        AttachedWindowTest::SetUp();
        // The format has to be set before either context is created, since a context is made for
        // the DC's format.
        format = SetFormat(dc, DefaultsRequest());
        context = CreateContext(dc);
        ASSERT_NE(context, nullptr);
        // Only wglShareLists uses this second context, and it is not asserted here.
        otherContext = CreateContext(dc);
    }
    void TearDown() override
    {
        // This runs before the base TearDown so the seam is back to its defaults even if the test
        // failed partway.
        openglpanel::winapi::test_seam::CollectMessageBoxes(false);
        SetMessageBoxPresenter(nullptr);
        AttachedWindowTest::TearDown();
    }

    int format = 0;
    HGLRC context = nullptr;
    HGLRC otherContext = nullptr;
};

// Each lambda returns true when its call failed. A planned failure of count one must make the call
// fail once, leave the planned code as the last error, and then let the next identical call
// succeed.
TEST_F(TestSeam, NamedCallFailsWithThePlannedCodeThenWorksAgain)
{
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    // The buffer holds the LOGPALETTE header plus four more PALETTEENTRY records, which is room
    // for the four entries that palNumEntries declares.
    auto paletteBytes = std::make_unique<std::byte[]>(sizeof(LOGPALETTE) + 4 * sizeof(PALETTEENTRY));
    auto* description = reinterpret_cast<LOGPALETTE*>(paletteBytes.get());
    description->palVersion = 0x300;
    description->palNumEntries = 4;

    const std::pair<const char*, std::function<bool()>> calls[] = {
        {"GetDC", [&] { return GetDC(window) == nullptr; }},
        {"ReleaseDC", [&] { return ReleaseDC(window, dc) == 0; }},
        {"ChoosePixelFormat", [&] { return ChoosePixelFormat(dc, &request) == 0; }},
        {"DescribePixelFormat", [&] { return DescribePixelFormat(dc, format, 40, nullptr) == 0; }},
        {"SetPixelFormat", [&] { return SetPixelFormat(dc, format, &request) == FALSE; }},
        {"wglMakeCurrent", [&] { return wglMakeCurrent(dc, context) == FALSE; }},
        {"SwapBuffers", [&] { return SwapBuffers(dc) == FALSE; }},
        {"wglShareLists", [&] { return wglShareLists(context, otherContext) == FALSE; }},
        {"wglCreateContext",
         [&] {
             // This goes through the test helper rather than calling wglCreateContext directly, so
             // the context it makes is not deleted here.
             HGLRC made = CreateContext(dc);
             return made == nullptr;
         }},
        {"wglDeleteContext",
         [&] {
             // A context is made just so there is one to delete. If the planned failure stopped
             // the delete, it is deleted a second time so it does not outlive the lambda.
             HGLRC made = wglCreateContext(dc);
             const bool failed = wglDeleteContext(made) == FALSE;
             if (failed) {
                 wglDeleteContext(made);
             }
             return failed;
         }},
        {"CreatePalette",
         [&] {
             // On success the palette is deleted at once, so only the creation is tested and no
             // palette is left over.
             HPALETTE palette = CreatePalette(description);
             if (palette == nullptr) {
                 return true;
             }
             DeleteObject(palette);
             return false;
         }},
        {"DeleteObject",
         [&] {
             // As with wglDeleteContext above, the second DeleteObject runs only when the first
             // was failed by the seam.
             HPALETTE palette = CreatePalette(description);
             const bool failed = DeleteObject(palette) == FALSE;
             if (failed) {
                 DeleteObject(palette);
             }
             return failed;
         }},
        {"SelectPalette",
         [&] {
             // Selecting the stock default palette keeps the DC's real selection unchanged whether
             // the call fails or not.
             return SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE) ==
                    nullptr;
         }},
        {"RealizePalette", [&] { return RealizePalette(dc) == GDI_ERROR; }},
        {"SelectObject", [&] { return SelectObject(dc, GetStockObject(SYSTEM_FONT)) == nullptr; }},
        {"InvalidateRect", [&] { return InvalidateRect(window, nullptr, TRUE) == FALSE; }},
        {"GetDeviceCaps", [&] { return GetDeviceCaps(dc, HORZRES) == 0; }},
        // A DC without a page answers no StretchDIBits: only the code tells the seam's failure.
        {"StretchDIBits",
         [&] {
             // The second condition holds when the error is anything but ERROR_NOT_SUPPORTED. The
             // planned code therefore counts as a failure here, and the page-less DC's own refusal
             // does not.
             return StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, nullptr, nullptr, 0, 0) == 0 &&
                    GetLastError() != ERROR_NOT_SUPPORTED;
         }},
        // Xvfb serves no swap control: there too only the code tells the seam's failure.
        {"wglSwapIntervalEXT",
         [&] {
             // The swap interval acts on the current context, so `context` is made current first.
             // The loop releases it afterwards.
             wglMakeCurrent(dc, context);
             return SwapIntervalEXT(1) == FALSE && GetLastError() != ERROR_NOT_SUPPORTED;
         }},
        {"ChoosePixelFormatWithSamples",
         [&] { return ChoosePixelFormatWithSamples(dc, &request, 4, false) == 0; }},
    };
    // Any code the calls would not give on their own works here, because it proves that the last
    // error came from the seam.
    constexpr DWORD planned = 0xBEEF;
    for (const auto& [name, failed] : calls) {
        openglpanel::winapi::test_seam::FailCall(name, planned);
        // Clearing the last error first means a matching code after the call can only have been
        // set by this call.
        SetLastError(ERROR_SUCCESS);
        EXPECT_TRUE(failed()) << name << " should fail once";
        EXPECT_EQ(GetLastError(), planned) << name;
        EXPECT_FALSE(failed()) << name << " should work again: " << GetLastError();
        // Several lambdas leave a context current. Releasing it keeps the next call's result
        // independent of the previous one.
        wglMakeCurrent(nullptr, nullptr);
    }
}

TEST_F(TestSeam, FailureRepeatsAsPlannedAndCanBeCleared)
{
    // A count of 2 fails the next two calls and then lets the third through.
    openglpanel::winapi::test_seam::FailCall("wglMakeCurrent", ERROR_INVALID_HANDLE, 2);
    EXPECT_EQ(wglMakeCurrent(dc, context), FALSE);
    EXPECT_EQ(wglMakeCurrent(dc, context), FALSE);
    EXPECT_EQ(wglMakeCurrent(dc, context), TRUE);

    openglpanel::winapi::test_seam::FailCall("SwapBuffers", ERROR_INVALID_HANDLE, 5);
    // Clearing drops all five pending SwapBuffers failures, so the swap that follows succeeds.
    openglpanel::winapi::test_seam::ClearFailures();
    EXPECT_EQ(SwapBuffers(dc), TRUE);
}

TEST_F(TestSeam, PlannedFailureOfOneCallLeavesOthersAlone)
{
    // This failure stays pending through the other calls. It is used only by the ChoosePixelFormat
    // call at the end, which returns 0.
    openglpanel::winapi::test_seam::FailCall("ChoosePixelFormat", ERROR_INVALID_PIXEL_FORMAT);
    EXPECT_EQ(wglMakeCurrent(dc, context), TRUE);
    EXPECT_EQ(SwapBuffers(dc), TRUE);
    const PIXELFORMATDESCRIPTOR request = DefaultsRequest();
    EXPECT_EQ(ChoosePixelFormat(dc, &request), 0);
}

TEST_F(TestSeam, MessageBoxesAreCollectedInsteadOfShown)
{
    // While collecting, each MessageBoxA call is recorded and answers IDOK without showing
    // anything.
    openglpanel::winapi::test_seam::CollectMessageBoxes(true);
    EXPECT_EQ(MessageBoxA(window, "wglMakeCurrent:6", "Bateau", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "ReleaseDC: Failed", "Bateau", MB_OK), IDOK);
    // Taking the boxes drains the list, so the second take below finds it empty.
    const std::vector<openglpanel::winapi::test_seam::ShownMessageBox> shown =
        openglpanel::winapi::test_seam::TakeMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "wglMakeCurrent:6");
    EXPECT_EQ(shown[0].caption, "Bateau");
    EXPECT_EQ(shown[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(shown[1].text, "ReleaseDC: Failed");
    EXPECT_TRUE(openglpanel::winapi::test_seam::TakeMessageBoxes().empty());
}

TEST_F(TestSeam, MessageBoxGoesToThePresenterWhenNotCollecting)
{
    std::string presented;
    // The presenter's return value becomes MessageBoxA's result, which is 7 here. Its text and
    // caption are recorded as "caption|text".
    SetMessageBoxPresenter([&](const char* text, const char* caption, UINT) {
        presented = std::string(caption) + "|" + text;
        return 7;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Open GL Context Create Failed", "Bateau", MB_OK), 7);
    EXPECT_EQ(presented, "Bateau|Open GL Context Create Failed");
    // With collection off, nothing is recorded for taking even though the presenter handled the
    // box.
    EXPECT_TRUE(openglpanel::winapi::test_seam::TakeMessageBoxes().empty());
}

} // namespace
