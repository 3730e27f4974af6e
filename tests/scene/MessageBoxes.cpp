/*
 * Wraps the test seam's message-box recording: the constructor turns recording on, the destructor
 * turns it off, and Take returns the boxes recorded so far as "caption|text|type" strings.
 */
#include "tests/scene/MessageBoxes.h"

#include "platform/winapi/TestSeam.h"

using namespace openglpanel::winapi;

CollectedMessageBoxes::CollectedMessageBoxes()
{
    test_seam::CollectMessageBoxes(true);
    // Clears boxes recorded before this object existed, so that Take reports only boxes recorded
    // during its lifetime.
    test_seam::TakeMessageBoxes();
}

CollectedMessageBoxes::~CollectedMessageBoxes()
{
    test_seam::TakeMessageBoxes();
    test_seam::CollectMessageBoxes(false);
}

std::vector<std::string> CollectedMessageBoxes::Take()
{
    std::vector<std::string> shown;
    for (const auto& box : test_seam::TakeMessageBoxes()) {
        shown.push_back(box.caption + "|" + box.text + "|" + std::to_string(box.type));
    }
    return shown;
}
