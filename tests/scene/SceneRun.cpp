#include "tests/scene/SceneRun.h"

#include "tests/scene/MessageBoxes.h"
#include "tests/scene/TextureFixtureFiles.h"

#include <gtest/gtest.h>

// Sets up the view while the working directory is the assets folder, and fails the test if any
// message box was recorded meanwhile.
void SetUpViewFromAssets(int width, int height)
{
    CollectedMessageBoxes boxes;
    WorkingDirectory inAssets(AssetsFolder());
    SetUpView(width, height);
    EXPECT_TRUE(boxes.Take().empty()) << "a texture file of assets/ was refused";
}
