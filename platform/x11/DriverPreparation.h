// The one owner of the threads the layer starts: the preparation that loads the GL driver and
// makes a screen's pixel-format table ahead of need, and the helper that describes half of a table
// meanwhile. The first GLX call loads the driver, the longest step of a program's start (about
// 75 ms of llvmpipe), so a program that prepares early has it loaded while its toolkit builds its
// windows.
//
// Every wait for the preparation has the same limit (kWaitLimit): the application's shutdown
// (FinishPreparing), a connection's Close, and the process's end (an atexit handler registered
// with the first preparation), since as a process ends libGLX closes the driver's libraries, which
// must not happen under the preparing thread. Bounded, because a process ending from an X error
// handler may hold the display the thread waits for.
#pragma once

#include "platform/wintypes/Records.h"
#include "platform/x11/GlxPixelFormats.h"

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace openglpanel::x11 {

class DisplayRecord;

class DriverPreparation {
public:
    static constexpr std::chrono::milliseconds kWaitLimit{5000};

    explicit DriverPreparation(std::chrono::milliseconds waitLimit = kWaitLimit);
    // Finishes (within the limit); a thread still running then is left to end on its own.
    ~DriverPreparation();
    DriverPreparation(const DriverPreparation&) = delete;
    DriverPreparation& operator=(const DriverPreparation&) = delete;

    // Starts making the screen's table of the record's display on a thread of its own, unless the
    // table is there or on its way.
    void Start(DisplayRecord& record, int screen);
    // Waits, within the limit, for every table of the record being made (by the preparing thread,
    // or by a caller of PixelFormats on another thread), then ends the preparing threads. True
    // when nothing is left running. Sends nothing to the display.
    bool Finish(const DisplayRecord& record);

private:
    // A preparing thread, and what it promises as it ends (after its thread-local state is gone).
    struct Preparing {
        std::thread thread;
        std::future<void> ended;
    };
    // Ends the preparing threads that are done by `deadline`; true when none is left.
    bool EndThreads(std::chrono::steady_clock::time_point deadline);
    static void FinishEveryPreparation();

    const std::chrono::milliseconds waitLimit_;
    std::mutex mutex_;
    std::vector<Preparing> threads_;
};

// The screen's pixel-format table as the layer makes it (QueryGlxPixelFormats' steps), its second
// half described on a helper thread meanwhile, which takes about 40 % off the table when a core is
// free. The helper has ended when this returns.
std::vector<PixelFormatOffer> MakePixelFormatTable(XDisplay* display, int screen);

} // namespace openglpanel::x11
