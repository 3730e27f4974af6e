#include "platform/x11/PixelFormatTables.h"

#include <exception>

namespace openglpanel::x11 {

PixelFormatTables::Asking PixelFormatTables::Ask(int screen)
{
    const std::lock_guard lock(mutex_);
    Asking asked;
    if (const auto found = tables_.find(screen); found != tables_.end()) {
        asked.table = found->second;
        return asked;
    }
    asked.toMake.emplace();
    asked.table = asked.toMake->get_future().share();
    tables_.emplace(screen, asked.table);
    return asked;
}

void PixelFormatTables::Make(Asking& asked, const std::function<Table()>& make)
{
    if (!asked.toMake) {
        return;
    }
    try {
        asked.toMake->set_value(make());
    } catch (...) {
        asked.toMake->set_exception(std::current_exception());
    }
    asked.toMake.reset();
}

PixelFormatTables::Table PixelFormatTables::Complete(Asking& asked, const std::function<Table()>& make)
{
    Make(asked, make);
    return asked.table.get();
}

PixelFormatTables::Table PixelFormatTables::Get(int screen, const std::function<Table()>& make)
{
    // Made outside the lock: asking GLX takes a while (the driver may be loading), and the other
    // screens' tables and their callers must not wait for it.
    Asking asked = Ask(screen);
    return Complete(asked, make);
}

bool PixelFormatTables::Asked(int screen) const
{
    const std::lock_guard lock(mutex_);
    return tables_.contains(screen);
}

bool PixelFormatTables::Ready(int screen) const
{
    const std::lock_guard lock(mutex_);
    const auto found = tables_.find(screen);
    return found != tables_.end() &&
           found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PixelFormatTables::WaitUntil(std::chrono::steady_clock::time_point deadline) const
{
    std::vector<std::shared_future<Table>> tables;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [screen, table] : tables_) {
            tables.push_back(table);
        }
    }
    // Waited for outside the lock: a screen's table may be asked for meanwhile.
    bool allMade = true;
    for (const auto& table : tables) {
        allMade = table.wait_until(deadline) == std::future_status::ready && allMade;
    }
    return allMade;
}

} // namespace openglpanel::x11
