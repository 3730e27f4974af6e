/*
 * Builds BMP byte images for the texture tests. The base is a 256 × 256, 24-bit file whose pixels
 * come from seeded noise. Malformed variants come from cutting that file short, patching its
 * header fields, or writing pictures through Qt's BMP writer. Scoped helpers make a temporary
 * folder and switch the working directory, and their destructors undo that work.
 */
#include "tests/scene/TextureFixtureFiles.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

// Writes the value little-endian, so 24 becomes the bytes 24 and 0.
void Poke16(std::vector<unsigned char>& bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<unsigned char>(value);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

// A well-formed file in which a single 32-bit header field is replaced.
std::vector<unsigned char> WithField32(std::size_t offset, std::uint32_t value)
{
    std::vector<unsigned char> bytes = WellFormedTextureFile();
    Poke32(bytes, offset, value);
    return bytes;
}

// A well-formed file cut down to size bytes.
std::vector<unsigned char> Truncated(std::size_t size)
{
    std::vector<unsigned char> bytes = WellFormedTextureFile();
    bytes.resize(size);
    return bytes;
}

// A genuine BMP file from Qt's writer, of a size other than 256 × 256.
std::vector<unsigned char> QtBmpFile(int width, int height)
{
    // The fill gives the picture a single colour; only its size matters to the reader.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    return BmpFileFromQt(image);
}

} // namespace

std::vector<unsigned char> BmpFileFromQt(const QImage& picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded into memory, so no file is written.
    picture.save(&buffer, "BMP");
    return {data.begin(), data.end()};
}

void Poke32(std::vector<unsigned char>& bytes, std::size_t offset, std::uint32_t value)
{
    // Little-endian order, so 0x12345678 becomes the bytes 0x78, 0x56, 0x34, 0x12.
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::vector<unsigned char> WellFormedTextureFile()
{
    constexpr int side = 256;
    constexpr std::uint32_t pixelBytes = side * side * 3;
    // The 54 header bytes are a 14-byte file header followed by a 40-byte information header. The
    // pixel data adds 256 × 256 × 3 = 196608 bytes.
    std::vector<unsigned char> bytes(54 + pixelBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // At the standard BMP offsets: file size, pixel offset, header size, width, height, planes,
    // bits per pixel and image size. Compression, at offset 30, stays zero.
    Poke32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Poke32(bytes, 10, 54);
    Poke32(bytes, 14, 40);
    Poke32(bytes, 18, side);
    Poke32(bytes, 22, side);
    Poke16(bytes, 26, 1);
    Poke16(bytes, 28, 24);
    Poke32(bytes, 34, pixelBytes);
    // The fixed seed makes every call return identical bytes, so a test can compare texels with a
    // second copy of the file.
    std::mt19937 noise(7);
    for (std::size_t i = 54; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(noise());
    }
    // The first pixel is stored as blue, green, red, so the first texel reads 30, 20, 10.
    bytes[54] = 10;
    bytes[55] = 20;
    bytes[56] = 30;
    return bytes;
}

std::vector<MalformedTextureFile> MalformedTextureFiles()
{
    // This is -256 as a two's-complement 32-bit field.
    constexpr std::uint32_t minus256 = 0xFFFFFF00u;
    return {
        {"empty", [] { return std::vector<unsigned char>(); }},
        {"headers only", [] { return Truncated(54); }},
        {"one byte short", [] { return Truncated(54 + 256 * 256 * 3 - 1); }},
        {"half the pixels", [] { return Truncated(54 + 128 * 256 * 3); }},
        {"2 x 2 from Qt", [] { return QtBmpFile(2, 2); }},
        {"512 x 512 from Qt", [] { return QtBmpFile(512, 512); }},
        {"300 x 200 from Qt", [] { return QtBmpFile(300, 200); }},
        {"2 x 2 header", [] { return WithField32(18, 2); }},
        {"huge",
         [] {
             std::vector<unsigned char> bytes = WithField32(18, 100000);
             Poke32(bytes, 22, 100000);
             return bytes;
         }},
        {"largest int",
         [] {
             // 0x7FFFFFFF is the largest signed 32-bit value.
             std::vector<unsigned char> bytes = WithField32(18, 0x7FFFFFFF);
             Poke32(bytes, 22, 0x7FFFFFFF);
             return bytes;
         }},
        {"top-down rows", [] { return WithField32(22, minus256); }},
        {"negative width", [] { return WithField32(18, minus256); }},
        {"both negative",
         [] {
             std::vector<unsigned char> bytes = WithField32(18, minus256);
             Poke32(bytes, 22, minus256);
             return bytes;
         }},
        {"32 bits per pixel",
         [] {
             std::vector<unsigned char> bytes = WellFormedTextureFile();
             // The header claims 32 bits per pixel, while the data keeps its 24-bit size.
             Poke16(bytes, 28, 32);
             return bytes;
         }},
        {"run-length compressed", [] { return WithField32(30, 1); }},
        {"no BM signature",
         [] {
             std::vector<unsigned char> bytes = WellFormedTextureFile();
             // Only the first signature byte is changed.
             bytes[0] = 'X';
             return bytes;
         }},
        {"pixels after a colour table", [] { return WithField32(10, 54 + 1024); }},
        {"larger information header", [] { return WithField32(14, 124); }},
    };
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "scene-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the writable buffer with the folder's actual name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path, ignored);
}

void TemporaryFolder::Write(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    std::ofstream file(path / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so a file that fails to open or write throws
    // here.
    if (!file) {
        throw std::runtime_error("cannot write " + (path / name).string());
    }
}

// The old directory is recorded before the change so that the destructor can return to it.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder)
    : previous(std::filesystem::current_path())
{
    // This throws if the folder is missing, and then no destructor runs.
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}

std::filesystem::path AssetsFolder()
{
    // The assets folder is found under the source directory that BATEAU_SOURCE_DIR gives at build
    // time, whatever the working directory is.
    return std::filesystem::path(BATEAU_SOURCE_DIR) / "assets";
}
