// The application's start on X: by the time Initialize returns, the window layer's own X connection
// is open and the GL driver is being loaded with the screen's pixel formats, so that the forms
// made next find them ready.
#include "platform/vcl/forms/Application.h"
#include "platform/x11/Testing.h"
#include "platform/x11/XConnection.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

using namespace openglpanel::x11;

TEST(ApplicationStart, InitializePreparesThePixelFormatsOfTheScreen)
{
    XConnection& layer = XConnection::Process();
    XDisplay* display = layer.Handle();
    ASSERT_NE(display, nullptr) << "the test main has initialised the application";
    EXPECT_TRUE(PixelFormatsAsked(layer, DefaultScreen(display)));
    EXPECT_FALSE(layer.PixelFormats(DefaultScreen(display)).empty());

    Application->Initialize(); // again: the toolkit and the table stay as they are
    EXPECT_EQ(layer.Handle(), display);
}
