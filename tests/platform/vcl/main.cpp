/*
 * Runs every test between one Initialize and Shutdown of Application, returning the tests' status.
 */
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    const int result = RUN_ALL_TESTS();
    Application->Shutdown();
    return result;
}
