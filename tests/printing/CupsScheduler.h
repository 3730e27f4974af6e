// A CUPS scheduler of the test's own: its configuration, spool and logs in a temporary folder, and
// a socket there as its only listener, named by CUPS_SERVER while it lives.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>

// The A4 sheet of a test printer: the margins its PPD's ImageableArea leaves, in points from each
// edge of the sheet upright, and the way its filters turn a landscape page onto the sheet.
struct PpdSheet {
    double left, top, right, bottom;
    bool landscapeClockwise; // LandscapeOrientation: Minus90, else Plus90
};

class CupsScheduler {
public:
    // Starts cupsd in the foreground and waits until it answers; throws std::runtime_error if not.
    CupsScheduler();
    ~CupsScheduler();
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    const std::string& Server() const { return socket; }
    // Adds a colour queue with the generic PDF printer's driver that writes each job to a file;
    // `options` are lpadmin's -o settings (PageSize=A4, orientation-requested-default=4). Returns
    // the file's path.
    std::string AddPdfQueue(const std::string& name, const std::string& options = "");
    // The same printer with a PPD of the test's own: A4 only, that sheet, that resolution.
    std::string AddPdfQueue(const std::string& name, const PpdSheet& sheet, int resolution,
                            const std::string& options = "");
    void SetDefault(const std::string& name);
    // Waits until the scheduler has no job left to process; false after the time-out.
    bool WaitForJobs();
    // The end of the scheduler's error log, to explain a failure.
    std::string LogTail() const;

private:
    void Stop();
    void Run(const std::string& command) const;
    // lpadmin with that driver (-m or -P), then each of lpadmin's -o settings.
    std::string AddQueue(const std::string& name, const std::string& driver, const std::string& options);
    void SetEnvironment(const char* name, const std::optional<std::string>& value);

    std::string folder;
    std::string socket;
    pid_t pid = -1;
    std::map<std::string, std::optional<std::string>> savedEnvironment;
};

// Runs a shell command and returns what it printed on standard output.
std::string CommandOutput(const std::string& command);

// The CUPS client side of the test program, for its whole run: HOME and CUPS_SERVERROOT in a
// folder of its own, so that no lpoptions of the machine or its users take part and lpoptions -d
// writes there, and PRINTER and LPDEST unset. libcups reads HOME and CUPS_SERVERROOT once per
// thread, so they are set before its first use, not per scheduler.
class CupsClientEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    const std::string& Folder() const { return folder; }

private:
    std::string folder;
    std::map<std::string, std::optional<std::string>> saved;
};
