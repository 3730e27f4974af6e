#include "tests/scene/MessageBoxes.h"

#include "platform/winapi/TestSeam.h"

CollectedMessageBoxes::CollectedMessageBoxes()
{
    winapi_test_seam::CollectMessageBoxes(true);
    winapi_test_seam::TakeMessageBoxes();
}

CollectedMessageBoxes::~CollectedMessageBoxes()
{
    winapi_test_seam::TakeMessageBoxes();
    winapi_test_seam::CollectMessageBoxes(false);
}

std::vector<std::string> CollectedMessageBoxes::Take()
{
    std::vector<std::string> shown;
    for (const auto& box : winapi_test_seam::TakeMessageBoxes()) {
        shown.push_back(box.caption + "|" + box.text + "|" + std::to_string(box.type));
    }
    return shown;
}
