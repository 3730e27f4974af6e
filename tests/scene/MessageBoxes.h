// Message boxes recorded instead of shown while a test runs, each as "caption|text|type".
#pragma once

#include <string>
#include <vector>

// The box the texture reader shows for a file it can't use.
inline const std::string kTextureFileBox = "Kolvimar|Image file: *.bmp not found|16";

class CollectedMessageBoxes {
public:
    CollectedMessageBoxes();
    ~CollectedMessageBoxes();
    CollectedMessageBoxes(const CollectedMessageBoxes&) = delete;
    CollectedMessageBoxes& operator=(const CollectedMessageBoxes&) = delete;

    // The boxes shown since the last call, oldest first.
    std::vector<std::string> Take();
};
