/*
 * Times two or more sides in one run. Run gives each side one untimed warm-up block, then for each
 * round times one block per side, starting one side later each round. TimeBlock stores every
 * frame's milliseconds and each kept block's median. MedianMs and QuartileMs read the pooled frame
 * times, RoundRatio reads the block medians, and Print reports both, so all of them belong after
 * Run.
 */
#include "bench/SideBySide.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    // For an even count this takes the upper of the two middle values rather than their mean: with
    // 4 values, middle is 2, the third smallest.
    const std::size_t middle = values.size() / 2;
    // Reorders only the copy taken by value, so the caller's list keeps its order.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    return values[middle];
}

void SideBySide::Add(std::string name, std::function<void()> frame, std::function<void()> afterBlock)
{
    sides.push_back({std::move(name), std::move(frame), std::move(afterBlock), {}, {}});
}

void SideBySide::TimeBlock(Side& side, int frames, bool keep)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> block;
    block.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        side.frame();
        block.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Runs after the last frame's time is taken, so its cost is never counted.
    if (side.afterBlock) {
        side.afterBlock();
    }
    // Warm-up blocks pass keep as false and leave no figures behind.
    if (keep) {
        side.roundMedianMs.push_back(Median(block));
        side.frameMs.insert(side.frameMs.end(), block.begin(), block.end());
    }
}

void SideBySide::Run(int roundCount, int frames, const std::function<void()>& betweenBlocks)
{
    rounds = roundCount;
    framesPerBlock = frames;
    for (Side& side : sides) {
        TimeBlock(side, frames, false);
        if (betweenBlocks) {
            betweenBlocks();
        }
    }
    // Rotating the order spreads any drift of the machine's load evenly over the sides.
    const std::size_t n = sides.size();
    for (int round = 0; round < roundCount; ++round) {
        for (std::size_t k = 0; k < n; ++k) {
            // With two sides, round 0 times side 0 then side 1, and round 1 times side 1 then side
            // 0.
            TimeBlock(sides[(static_cast<std::size_t>(round) + k) % n], frames, true);
            if (betweenBlocks) {
                betweenBlocks();
            }
        }
    }
}

double SideBySide::MedianMs(int side) const
{
    return Median(sides[static_cast<std::size_t>(side)].frameMs);
}

double SideBySide::QuartileMs(int side, int quartile) const
{
    std::vector<double> values = sides[static_cast<std::size_t>(side)].frameMs;
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // The index rounds down: with 9 values, quartile 1 reads index 2 and quartile 3 reads index 6.
    return values[(values.size() - 1) * static_cast<std::size_t>(quartile) / 4];
}

double SideBySide::RoundRatio(int side, int reference) const
{
    const Side& a = sides[static_cast<std::size_t>(side)];
    const Side& b = sides[static_cast<std::size_t>(reference)];
    std::vector<double> ratios;
    // Pairs the blocks of the same round, stopping at the shorter of the two lists.
    for (std::size_t r = 0; r < a.roundMedianMs.size() && r < b.roundMedianMs.size(); ++r) {
        ratios.push_back(a.roundMedianMs[r] / b.roundMedianMs[r]);
    }
    return Median(ratios);
}

void SideBySide::Print(const char* title, int reference) const
{
    std::printf("%s: %d rounds of %d frames per side, order rotated each round\n", title, rounds,
                framesPerBlock);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const int s = static_cast<int>(i);
        std::printf("  %-44s median %8.3f ms  (quartiles %.3f .. %.3f)", sides[i].name.c_str(), MedianMs(s),
                    QuartileMs(s, 1), QuartileMs(s, 3));
        if (s != reference) {
            // The first ratio compares the pooled medians, the second the per-round medians.
            std::printf("  ratio %.3f (per-round median %.3f)", MedianMs(s) / MedianMs(reference),
                        RoundRatio(s, reference));
        }
        std::printf("\n");
    }
}
