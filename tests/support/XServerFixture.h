// A test fixture with a connection of its own to the X server of the test run (Xvfb under
// ./test) and plain top-level windows on it, made with the root visual as a toolkit makes them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

struct _XDisplay;

class XServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A mapped top-level window of the root visual, at (37, 23) on the screen; destroyed at tear-down.
    unsigned long CreateTopLevelWindow(int width, int height);

    _XDisplay* display = nullptr;

private:
    std::vector<unsigned long> windows_;
};

// A new connection to the test X server, retried while Xvfb under load refuses connections
// (it does now and then, with EAGAIN or a reset); null when there is no server at all.
_XDisplay* OpenTestDisplay();

// The children of an X window, bottom to top.
std::vector<unsigned long> ChildWindowsOf(_XDisplay* display, unsigned long window);
