// The pixel-format tables of one display (in its DisplayRecord), one per screen, each made once:
// by the driver's preparation on its thread, or by the first caller that needs it. Whoever makes a
// table makes it outside the lock, so the display's other state answers meanwhile; whoever needs
// a table being made waits for it.
#pragma once

#include "platform/x11/GlxPixelFormats.h"

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace openglpanel::x11 {

class PixelFormatTables {
public:
    using Table = std::vector<PixelFormatOffer>;

    // A screen's table as asked for: its future, and the promise to make it when the asker is the
    // first (to be kept with Make or Complete, outside any lock).
    struct Asking {
        std::shared_future<Table> table;
        std::optional<std::promise<Table>> toMake;
    };
    Asking Ask(int screen);
    // Makes the table with `make` when it is the asker's to make: every waiter gets the table, or
    // what `make` threw.
    static void Make(Asking& asked, const std::function<Table()>& make);
    // Make, then wait for the table.
    static Table Complete(Asking& asked, const std::function<Table()>& make);
    // Ask and Complete: the screen's table, made here when nobody has asked for it yet, waited for
    // when another thread is making it.
    Table Get(int screen, const std::function<Table()>& make);
    // Whether the screen's table is there or on its way; whether it is there.
    bool Asked(int screen) const;
    bool Ready(int screen) const;
    // Waits for every table being made, until `deadline`; true when none is left being made.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    std::map<int, std::shared_future<Table>> tables_;
};

} // namespace openglpanel::x11
