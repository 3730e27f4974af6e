// A fresh GLX context for each test, current while it runs, on one X connection and one small
// window kept for the whole run: Xvfb now and then refuses a connection opened right after
// another one was closed, so the scene's tests open theirs once.
#pragma once

#include <gtest/gtest.h>

class GlTestContext : public ::testing::Test {
public:
    static constexpr int windowWidth = 256;
    static constexpr int windowHeight = 256;

protected:
    void SetUp() override;
    void TearDown() override;

    // Makes this test's context current again (showing the form may have made another current).
    void MakeCurrent();

private:
    void* context = nullptr;
};
