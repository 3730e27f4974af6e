// Times the frames of two or more sides of a comparison in one run on a shared, noisy machine:
// blocks of frames taken in turn, the order rotated every round, every frame timed on its own.
// Figures are medians, and the ratio of each side to the reference side.
#pragma once

#include <functional>
#include <string>
#include <vector>

class SideBySide {
public:
    // frame draws one frame; afterBlock (optional) runs untimed after each block of frames.
    void Add(std::string name, std::function<void()> frame, std::function<void()> afterBlock = {});
    // betweenBlocks (optional) runs untimed between blocks, e.g. to let the toolkit handle its events.
    // One untimed block per side warms up first.
    void Run(int rounds, int framesPerBlock, const std::function<void()>& betweenBlocks = {});

    // Median frame time of a side in milliseconds, and its quartiles.
    double MedianMs(int side) const;
    double QuartileMs(int side, int quartile) const;
    // Median over the rounds of the ratio of the two sides' medians in that round.
    double RoundRatio(int side, int reference) const;
    // Prints every side and its ratio to the reference side.
    void Print(const char* title, int reference) const;

private:
    struct Side {
        std::string name;
        std::function<void()> frame;
        std::function<void()> afterBlock;
        std::vector<double> frameMs;
        std::vector<double> roundMedianMs;
    };
    void TimeBlock(Side& side, int frames, bool keep);
    std::vector<Side> sides;
    int rounds = 0;
    int framesPerBlock = 0;
};

// The median of a list of values (copied, the list keeps its order).
double Median(std::vector<double> values);
