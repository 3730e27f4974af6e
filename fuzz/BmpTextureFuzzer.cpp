// LoadBMPTexture on arbitrary file contents: a file it cannot read must give null; a record it
// gives must hold Width × Height × Components bytes. Any crash, leak, hang, message or allocation
// far past the picture's size is a fault.
#include "fuzz/FuzzStartUp.h"
#include "glpanel/OpenGLPanel.h"

#include <QImageReader>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

TOpenGLPanel* panel = nullptr;
std::string path;

} // namespace

// The panel is a Qt widget, never shown. The reader's limit is lowered to 8 MB (two million
// pixels): a few bytes of RLE codes can describe a picture of that size, and the instrumented copy
// of a bigger one takes longer than the run's ten seconds for one input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartOffscreenApplication(argc, argv);
    QImageReader::setAllocationLimit(8);
    panel = new TOpenGLPanel(nullptr);
    path = "/tmp/fuzz-bmp-texture-" + std::to_string(::getpid()) + ".bmp";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    for (bool alpha : {false, true}) {
        std::unique_ptr<BMPTexture> texture(panel->LoadBMPTexture(path.c_str(), alpha));
        if (!texture) {
            continue;
        }
        const std::size_t bytes = static_cast<std::size_t>(texture->Width) *
                                  static_cast<std::size_t>(texture->Height) *
                                  static_cast<std::size_t>(texture->Components);
        if (texture->Width <= 0 || texture->Height <= 0 || texture->Components != (alpha ? 4 : 3) ||
            texture->Data == nullptr || (alpha && texture->Data[bytes - 1] != 255)) {
            std::abort();
        }
        volatile unsigned char last = texture->Data[bytes - 1]; // the whole block is there
        (void)last;
    }
    return 0;
}
