// The texture reader with OpenGL: a well-formed file becomes a texture with its whole mipmap
// chain; a missing or malformed file gets the error box and leaves the name without an image.
#include "scene/Scene.h"
#include "tests/scene/MessageBoxes.h"
#include "tests/scene/TextureFixtureFiles.h"
#include "tests/scene/TextureState.h"
#include "tests/support/GlContextFixture.h"

#include <GL/gl.h>

class TextureFileTest : public GlContextFixture {
protected:
    TemporaryFolder folder;
    CollectedMessageBoxes boxes;
};

TEST_F(TextureFileTest, LoadsTheFilesPixelsBottomRowFirstWithTheCallersAlpha)
{
    const std::vector<unsigned char> file = WellFormedTextureFile();
    folder.Write("fixture.bmp", file);
    WorkingDirectory inFolder(folder.Path());

    LoadTextureFile("fixture.bmp", 5, 123);

    EXPECT_TRUE(boxes.Take().empty());
    const std::vector<unsigned char> texels = TextureImage(5);
    ASSERT_EQ(texels.size(), 256u * 256u * 4u);
    // Texture coordinates (0, 0): the first pixel of the file, the lower left one of the picture.
    EXPECT_EQ((std::vector<unsigned char>(texels.begin(), texels.begin() + 4)),
              (std::vector<unsigned char>{30, 20, 10, 123}));
    for (std::size_t i = 0; i < 256 * 256; ++i) {
        const unsigned char* pixel = &file[54 + 3 * i];
        const unsigned char expected[] = {pixel[2], pixel[1], pixel[0], 123};
        ASSERT_TRUE(std::equal(expected, expected + 4, &texels[4 * i])) << "texel " << i;
    }
    ExpectSceneTextureParameters(5);
}

TEST_F(TextureFileTest, TellsOfAMissingFileAndLeavesTheNameWithoutAnImage)
{
    WorkingDirectory inFolder(folder.Path());

    LoadTextureFile("absent.bmp", 3, 255);

    EXPECT_EQ(boxes.Take(), std::vector<std::string>{kTextureFileBox});
    EXPECT_EQ(TextureLevelWidth(3, 0), 0);
}

TEST_F(TextureFileTest, RefusesMalformedFilesWithTheSameBox)
{
    WorkingDirectory inFolder(folder.Path());
    GLuint textureName = 100;
    for (const MalformedTextureFile& malformed : MalformedTextureFiles()) {
        SCOPED_TRACE(malformed.name);
        folder.Write("malformed.bmp", malformed.bytes());

        LoadTextureFile("malformed.bmp", static_cast<int>(textureName), 255);

        EXPECT_EQ(boxes.Take(), std::vector<std::string>{kTextureFileBox});
        EXPECT_EQ(TextureLevelWidth(textureName, 0), 0);
        ++textureName;
    }
    std::filesystem::create_directory(folder.Path() / "folder.bmp");
    LoadTextureFile("folder.bmp", static_cast<int>(textureName), 255);
    EXPECT_EQ(boxes.Take(), std::vector<std::string>{kTextureFileBox}) << "a folder of that name";
}
