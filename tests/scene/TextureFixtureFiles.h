// Texture files made by the tests: well-formed 256 × 256 files with known pixels, malformed
// variants of them, and temporary folders to hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The bytes of a 256 × 256, 24-bit BMP file whose pixels are a fixed pattern; its first stored
// pixel (the lower left one) holds the bytes 10, 20, 30.
std::vector<unsigned char> WellFormedTextureFile();

class QImage;
// The BMP file Qt's writer makes of the picture (24-bit for an RGB picture).
std::vector<unsigned char> BmpFileFromQt(const QImage& picture);

// Writes a 32-bit little-endian value into bytes at offset.
void Poke32(std::vector<unsigned char>& bytes, std::size_t offset, std::uint32_t value);

struct MalformedTextureFile {
    std::string name;
    std::function<std::vector<unsigned char>()> bytes;
};
// Files that are not 256 × 256, 24-bit, uncompressed BMP files with the pixels at byte 54, or
// that end before their pixels do.
std::vector<MalformedTextureFile> MalformedTextureFiles();

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    void Write(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    std::filesystem::path path;
};

// Makes folder the working directory until destroyed, as the program runs in its textures' folder.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

// The folder of the program's own texture files.
std::filesystem::path AssetsFolder();
