// The main of the test programs that make windows: the application object lives for the whole run,
// and a message box shown by the code under test is recorded for the tests instead of waiting for
// a click that never comes.
#include "platform/vcl/forms/Application.h"
#include "platform/winapi/TestSeam.h"

#include <gtest/gtest.h>

using namespace openglpanel::winapi;

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // listing the tests needs no display
    }
    Application->Initialize();
    test_seam::CollectMessageBoxes(true);
    const int result = RUN_ALL_TESTS();
    Application->Shutdown();
    return result;
}
