#include "platform/x11/DriverPreparation.h"

#include "platform/x11/DisplayRecord.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <system_error>

namespace openglpanel::x11 {

namespace {

// The preparations with threads, for the process's end. Never destroyed: the end's handler may
// run after static objects are gone.
std::mutex livingMutex;
std::set<DriverPreparation*>& Living()
{
    static auto* living = new std::set<DriverPreparation*>;
    return *living;
}

} // namespace

DriverPreparation::DriverPreparation(std::chrono::milliseconds waitLimit) : waitLimit_(waitLimit) {}

DriverPreparation::~DriverPreparation()
{
    {
        const std::lock_guard lock(livingMutex);
        Living().erase(this);
    }
    EndThreads(std::chrono::steady_clock::now() + waitLimit_);
    // One still running has its own promise and a display its connection left open (Close).
    const std::lock_guard lock(mutex_);
    for (Preparing& preparing : threads_) {
        preparing.thread.detach();
    }
}

void DriverPreparation::Start(DisplayRecord& record, int screen)
{
    PixelFormatTables::Asking asked = record.PixelFormats().Ask(screen);
    if (!asked.toMake) {
        return;
    }
    // Registered before the thread loads the driver: what the driver's libraries register to run
    // at the end is registered after this, and runs before it. (A program that shuts down first,
    // as Run does, waits before anything of the end runs.)
    static const bool waitedForAtExit = std::atexit(FinishEveryPreparation) == 0;
    (void)waitedForAtExit;
    {
        const std::lock_guard lock(livingMutex);
        Living().insert(this);
    }
    XDisplay* display = record.Display();
    auto table = std::make_shared<PixelFormatTables::Asking>(std::move(asked));
    auto make = [display, screen] { return MakePixelFormatTable(display, screen); };
    std::promise<void> ended;
    std::future<void> endedFuture = ended.get_future();
    const std::lock_guard lock(mutex_);
    try {
        threads_.push_back({std::thread([table, make, ended = std::move(ended)]() mutable {
                                PixelFormatTables::Make(*table, make);
                                ended.set_value_at_thread_exit();
                            }),
                            std::move(endedFuture)});
    } catch (const std::system_error&) {
        PixelFormatTables::Make(*table, make); // no thread to be had: made now, as a first need would
    }
}

bool DriverPreparation::Finish(const DisplayRecord& record)
{
    const auto deadline = std::chrono::steady_clock::now() + waitLimit_;
    const bool threadsEnded = EndThreads(deadline);
    return record.PixelFormats().WaitUntil(deadline) && threadsEnded;
}

bool DriverPreparation::EndThreads(std::chrono::steady_clock::time_point deadline)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(threads_, [&](Preparing& preparing) {
        if (preparing.ended.wait_until(deadline) != std::future_status::ready) {
            return false;
        }
        preparing.thread.join(); // gone already, or about to be
        return true;
    });
    return threads_.empty();
}

void DriverPreparation::FinishEveryPreparation()
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    const std::lock_guard lock(livingMutex);
    for (DriverPreparation* preparation : Living()) {
        preparation->EndThreads(deadline);
    }
}

std::vector<PixelFormatOffer> MakePixelFormatTable(XDisplay* display, int screen)
{
    if (display == nullptr) {
        return {};
    }
    if (std::thread::hardware_concurrency() < 2) {
        return QueryGlxPixelFormats(display, screen); // a helper would only wait for the one core
    }
    const std::vector<__GLXFBConfigRec*> configs = OfferedGlxConfigs(display, screen);
    // Describing is most of the table's time, every attribute asked costing a search of the
    // display's list; GLX's queries are safe from any thread.
    std::vector<std::optional<PixelFormatOffer>> described(configs.size());
    const std::size_t half = configs.size() / 2;
    std::jthread helper;
    try {
        helper = std::jthread(DescribeGlxConfigs, display, std::cref(configs), half, configs.size(),
                              std::ref(described));
    } catch (const std::system_error&) {
        // no thread to be had: this one describes them all
    }
    DescribeGlxConfigs(display, configs, 0, helper.joinable() ? half : configs.size(), described);
    if (helper.joinable()) {
        helper.join();
    }
    return ArrangeGlxPixelFormats(described);
}

} // namespace openglpanel::x11
