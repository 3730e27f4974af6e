// How long from exec to the first frame on screen does the program take, against a bare Xlib+GLX
// program doing the same set-up (eight textures, first frame) and against the same set-up in Qt's
// own QOpenGLWidget, each a fresh process? Runs of the three are alternated, the order turned round
// every round; each process is ended by the first-frame probe at its first swap, once the X server
// has the frame. Also prints, for each, when the milestones of start-up came (libraries loaded, X
// connections, GL context, textures, outline fonts), which says where the program's extra time goes.
// An earlier build of the program, named as the second argument, runs as a fourth side, so that a
// change to the start is measured against the build before it in the same rounds.
// With --wayland, the program and Qt's peer run as native Wayland clients (EGL) in the Wayland
// session the benchmark runs in, each ended once the compositor has shown its first frame
// (WaylandFirstFrameProbe.cpp); there is no bare side there.
// Usage: bench_cold_start [--wayland] [rounds] [earlier build of bateau]   (in assets/, on an X
// display, or as a Wayland client with --wayland; bateau next to bench/)
#include "bench/MonotonicClock.h"
#include "bench/SideBySide.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The probe's report of one run, its times in milliseconds after the exec (0 when it never came).
struct ColdStart {
    double started = 0, display = 0, display2 = 0, configs = 0, context = 0, texture0 = 0, texture1 = 0,
           tess0 = 0, tess1 = 0, swap = 0;
    int textures = 0;
    int windowWidth = 0, windowHeight = 0, viewportWidth = 0, viewportHeight = 0;
};

std::optional<ColdStart> Parse(const std::string& line, long long execAt)
{
    long long at[10] = {};
    ColdStart run;
    if (std::sscanf(line.c_str(),
                    "started=%lld display=%lld display2=%lld configs=%lld context=%lld texture0=%lld "
                    "texture1=%lld textures=%d tess0=%lld tess1=%lld swap=%lld window=%dx%d viewport=%dx%d",
                    &at[0], &at[1], &at[2], &at[3], &at[4], &at[5], &at[6], &run.textures, &at[7], &at[8],
                    &at[9], &run.windowWidth, &run.windowHeight, &run.viewportWidth,
                    &run.viewportHeight) != 15) {
        return std::nullopt;
    }
    double* fields[] = {&run.started,  &run.display,  &run.display2, &run.configs, &run.context,
                        &run.texture0, &run.texture1, &run.tess0,    &run.tess1,   &run.swap};
    for (int i = 0; i < 10; ++i) {
        *fields[i] = at[i] == 0 ? 0 : static_cast<double>(at[i] - execAt) / 1e6;
    }
    return run;
}

// Starts the command with the probe preloaded, on the toolkit's platform named, and waits for the
// report of its first frame.
std::optional<ColdStart> RunOnce(const std::vector<std::string>& command, const std::string& probe,
                                 const char* platform)
{
    int report[2];
    if (pipe(report) != 0) {
        return std::nullopt;
    }
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    const long long execAt = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        setenv("BATEAU_FIRST_FRAME_FD", std::to_string(report[1]).c_str(), 1);
        setenv("LD_PRELOAD", probe.c_str(), 1);
        setenv("QT_QPA_PLATFORM", platform, 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(report[1]);
    std::string line;
    pollfd waiting{report[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&waiting, 1, 60000) > 0) {
        char buffer[512];
        const ssize_t got = read(report[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(report[0]);
    if (child > 0) {
        kill(child, SIGKILL); // normally gone already: the probe ends it
        waitpid(child, nullptr, 0);
    }
    return Parse(line, execAt);
}

struct Side {
    const char* name;
    std::vector<std::string> command;
    std::vector<ColdStart> runs;
};

double MedianOf(const std::vector<ColdStart>& runs, double ColdStart::*field)
{
    std::vector<double> values;
    for (const ColdStart& run : runs) {
        if (run.*field > 0) {
            values.push_back(run.*field);
        }
    }
    return values.empty() ? 0 : Median(values);
}

void PrintMilestones(const std::vector<Side>& sides)
{
    const struct {
        const char* name;
        double ColdStart::*field;
    } milestones[] = {
        {"libraries loaded, main reached", &ColdStart::started},
        {"first display connection", &ColdStart::display},
        {"second display connection", &ColdStart::display2},
        {"GL configurations listed", &ColdStart::configs},
        {"GL context made", &ColdStart::context},
        {"first texture built", &ColdStart::texture0},
        {"last texture built", &ColdStart::texture1},
        {"first outline glyph tessellated", &ColdStart::tess0},
        {"last outline glyph tessellated", &ColdStart::tess1},
        {"first frame on screen", &ColdStart::swap},
    };
    std::printf("\nmilestones, median ms after exec:\n%-34s", "");
    for (const Side& side : sides) {
        std::printf("%12s", side.name);
    }
    std::printf("\n");
    for (const auto& milestone : milestones) {
        std::printf("%-34s", milestone.name);
        for (const Side& side : sides) {
            const double at = MedianOf(side.runs, milestone.field);
            if (at > 0) {
                std::printf("%12.1f", at);
            } else {
                std::printf("%12s", "-");
            }
        }
        std::printf("\n");
    }
}

// The median over the rounds of the ratio of two sides' first frames in the same round.
double RoundRatio(const Side& side, const Side& reference)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < side.runs.size() && round < reference.runs.size(); ++round) {
        ratios.push_back(side.runs[round].swap / reference.runs[round].swap);
    }
    return Median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    const bool wayland = argc > 1 && std::string(argv[1]) == "--wayland";
    if (wayland) {
        --argc;
        ++argv;
        if (std::getenv("WAYLAND_DISPLAY") == nullptr) {
            std::fprintf(stderr, "bench_cold_start --wayland: no Wayland session (WAYLAND_DISPLAY)\n");
            return 1;
        }
    }
    const char* platform = wayland ? "wayland" : "xcb";
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string probe =
        (here / (wayland ? "libbateau_first_frame_probe_wayland.so" : "libbateau_first_frame_probe.so"))
            .string();
    const std::string program = (here.parent_path() / "bateau").string();
    const std::string bare = (here / "bench_cold_start_bare").string();
    const std::string qtPeer = (here / "bench_cold_start_qt").string();

    // A first, untimed run of each warms the file cache and tells the size of the program's view.
    const std::optional<ColdStart> first = RunOnce({program}, probe, platform);
    if (!first) {
        std::fprintf(stderr, "bench_cold_start: %s gave no first frame\n", program.c_str());
        return 1;
    }
    const std::string windowSize =
        std::to_string(first->windowWidth) + "x" + std::to_string(first->windowHeight);
    const std::string viewportSize =
        std::to_string(first->viewportWidth) + "x" + std::to_string(first->viewportHeight);
    std::vector<Side> sides = {{"program", {program}, {}}};
    if (!wayland) {
        sides.push_back({"bare GLX", {bare, windowSize, viewportSize}, {}});
    }
    sides.push_back({"Qt peer", {qtPeer, windowSize, viewportSize}, {}});
    if (argc > 2) {
        sides.push_back({"earlier", {argv[2]}, {}});
    }
    for (std::size_t side = 1; side < sides.size(); ++side) {
        if (!RunOnce(sides[side].command, probe, platform)) {
            std::fprintf(stderr, "bench_cold_start: %s gave no first frame\n",
                         sides[side].command[0].c_str());
            return 1;
        }
    }
    std::printf("cold start%s, exec to first frame on screen, %d rounds; GL window %s, viewport %s, %d "
                "textures\n",
                wayland ? " as native Wayland clients" : "", rounds, windowSize.c_str(), viewportSize.c_str(),
                first->textures);

    const int count = static_cast<int>(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < count; ++turn) {
            Side& side = sides[static_cast<std::size_t>((round + turn) % count)];
            const std::optional<ColdStart> run = RunOnce(side.command, probe, platform);
            if (!run) {
                std::fprintf(stderr, "bench_cold_start: round %d, %s gave no first frame\n", round,
                             side.name);
                return 1;
            }
            side.runs.push_back(*run);
        }
    }
    for (const Side& side : sides) {
        std::vector<double> totals;
        for (const ColdStart& run : side.runs) {
            totals.push_back(run.swap);
        }
        std::sort(totals.begin(), totals.end());
        std::printf("%-10s median %7.1f ms  (quartiles %.1f, %.1f)\n", side.name, Median(totals),
                    totals[totals.size() / 4], totals[totals.size() * 3 / 4]);
    }
    const auto named = [&sides](const char* name) -> const Side* {
        for (const Side& side : sides) {
            if (std::string(side.name) == name) {
                return &side;
            }
        }
        return nullptr;
    };
    const Side& programSide = sides[0];
    const Side& qtSide = *named("Qt peer");
    if (const Side* bareSide = named("bare GLX")) {
        std::printf("program / bare GLX (median of the rounds' ratios): %.3f\n",
                    RoundRatio(programSide, *bareSide));
        std::printf("Qt peer / bare GLX (median of the rounds' ratios): %.3f\n",
                    RoundRatio(qtSide, *bareSide));
    }
    const double againstQt = RoundRatio(programSide, qtSide);
    std::printf("program / Qt peer (median of the rounds' ratios): %.3f (goal <= 1.00: %s)\n", againstQt,
                againstQt <= 1.0 ? "met" : "NOT met");
    if (const Side* earlier = named("earlier")) {
        std::printf("program / earlier build (median of the rounds' ratios): %.3f\n",
                    RoundRatio(programSide, *earlier));
    }
    PrintMilestones(sides);
    return 0;
}
