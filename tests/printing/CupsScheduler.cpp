// Starts and stops the test's own cupsd. It runs as the current user; as root it gives the
// filters to its default unprivileged user, so the folder is made readable by all.
#include "CupsScheduler.h"

#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

// posix_spawnp is given environ, so cupsd inherits the test process's environment as it stands at
// the spawn.
extern char** environ;

namespace {

// Replaces the file's contents with text; if the file cannot be opened nothing is written and no
// error is reported.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Wraps text in single quotes for the shell and writes each single quote inside as '\'' (close,
// escaped quote, reopen): it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

// Reads the child's standard output in pieces of up to 4096 bytes until fread returns 0. If popen
// fails, the result is empty, just as for a command that printed nothing. Standard error is
// captured only when the command itself redirects it.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count = 0;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, count);
        }
        pclose(pipe);
    }
    return output;
}

CupsScheduler::CupsScheduler()
{
    // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/bateau-cups-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make the scheduler's folder");
    }
    folder = pattern;
    // mkdtemp makes the folder 0700; 0755 lets other users enter it and read its files.
    chmod(folder.c_str(), 0755);
    socket = folder + "/cups.sock";
    std::filesystem::create_directories(folder + "/log");
    std::filesystem::create_directories(folder + "/out");
    // SystemGroup is the current user's group, or root when getgrgid finds no entry for it.
    const group* ownGroup = getgrgid(getgid());
    WriteFile(folder + "/cups-files.conf", "ServerRoot " + folder + "\nRequestRoot " + folder +
                                               "/spool\nCacheDir " + folder + "/cache\nStateDir " + folder +
                                               "/state\nErrorLog " + folder + "/log/error_log\nAccessLog " +
                                               folder + "/log/access_log\nPageLog " + folder +
                                               "/log/page_log\nFileDevice Yes\nSystemGroup " +
                                               (ownGroup != nullptr ? ownGroup->gr_name : "root") + "\n");
    // The socket is the only Listen line, so the scheduler is reached only through this folder,
    // and the configuration asks for no authentication.
    WriteFile(folder + "/cupsd.conf", "Listen " + socket +
                                          "\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                          "DefaultAuthType None\n<Location />\n  Order allow,deny\n  "
                                          "Allow all\n</Location>\n<Policy default>\n  <Limit All>\n    "
                                          "Order deny,allow\n  </Limit>\n</Policy>\n");

    const std::string conf = folder + "/cupsd.conf";
    const std::string files = folder + "/cups-files.conf";
    // -f keeps cupsd in the foreground, so pid stays the scheduler's own process, which Stop can
    // signal and reap. -c and -s name the two files written above.
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    // The folder is removed here because a constructor that throws never runs the destructor.
    if (posix_spawnp(&pid, "cupsd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        pid = -1;
        std::filesystem::remove_all(folder);
        throw std::runtime_error("cannot start cupsd (is the cups-daemon package installed?)");
    }
    // Set only once the spawn has succeeded; SetEnvironment records the previous value so Stop can
    // put it back.
    SetEnvironment("CUPS_SERVER", socket);
    // Polls lpstat -r on the socket every 20 ms for up to 10 seconds, until its output contains
    // "is running".
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (CommandOutput("lpstat -h " + ShellQuoted(socket) + " -r 2>/dev/null").find("is running") ==
           std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The log is read before Stop deletes the folder. Stop is called by hand because the
            // destructor will not run after this throw, and without it cupsd would be left
            // running.
            const std::string log = LogTail();
            Stop();
            throw std::runtime_error("cupsd did not answer: " + log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

CupsScheduler::~CupsScheduler()
{
    Stop();
}

// The order matters: cupsd is terminated and reaped before its folder is deleted. A second call
// does nothing, since pid is then -1, the map is empty and folder is empty.
void CupsScheduler::Stop()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Each variable gets back the value it had before its first SetEnvironment, or is unset if it
    // had none.
    for (const auto& [name, value] : savedEnvironment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    savedEnvironment.clear();
    if (!folder.empty()) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder, ignored);
        folder.clear();
    }
}

void CupsScheduler::SetEnvironment(const char* name, const std::optional<std::string>& value)
{
    // Only the first change to a name saves the old value, so later changes still restore the
    // original.
    if (savedEnvironment.count(name) == 0) {
        const char* old = std::getenv(name);
        savedEnvironment[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

void CupsScheduler::Run(const std::string& command) const
{
    // Always with -h: the machine's own scheduler is never asked or changed.
    const std::string full = command + " 2>&1";
    // Standard error is merged into the output and the shell's exit status is appended. The
    // command counts as failed unless "exit=0" appears, and the exception carries everything it
    // printed.
    std::string output = CommandOutput(full + "; echo \"exit=$?\"");
    if (output.find("exit=0") == std::string::npos) {
        throw std::runtime_error(command + " failed: " + output);
    }
}

std::string CupsScheduler::AddPdfQueue(const std::string& name, const std::string& options)
{
    return AddQueue(name, "-m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd", options);
}

std::string CupsScheduler::AddPdfQueue(const std::string& name, const PpdSheet& sheet, int resolution,
                                       const std::string& options)
{
    // The generic PDF printer's filter with one paper; the ImageableArea counts from the sheet's
    // bottom left corner: left, bottom, right, top.
    std::string ppd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTPDF.PPD"
*Manufacturer: "Test"
*Product: "(Test PDF Printer)"
*ModelName: "Test PDF Printer"
*ShortNickName: "Test PDF Printer"
*NickName: "Test PDF Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-pdf 0 -"
*LandscapeOrientation: @ORIENTATION
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "@AREA"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: @DPIdpi
*Resolution @DPIdpi/@DPI dpi: "<</HWResolution[@DPI @DPI]>>setpagedevice"
*CloseUI: *Resolution
)PPD";
    std::ostringstream area;
    // ImageableArea's right and top are coordinates from the bottom left, so those margins are
    // taken from the A4 sheet's 595 x 842 points. With margins left 18, top 36, right 18 and
    // bottom 36, this gives "18 36 577 806".
    area << sheet.left << ' ' << sheet.bottom << ' ' << 595 - sheet.right << ' ' << 842 - sheet.top;
    const std::pair<std::string, std::string> values[] = {
        {"@ORIENTATION", sheet.landscapeClockwise ? "Minus90" : "Plus90"},
        {"@AREA", area.str()},
        {"@DPI", std::to_string(resolution)},
    };
    for (const auto& [placeholder, value] : values) {
        // Every occurrence is replaced, including the three @DPI on the Resolution line. Each new
        // search starts at the position where the last value was written.
        for (size_t at = ppd.find(placeholder); at != std::string::npos; at = ppd.find(placeholder, at)) {
            ppd.replace(at, placeholder.size(), value);
        }
    }
    // The PPD is written into the scheduler's folder, so Stop removes it along with everything
    // else.
    const std::string file = folder + "/" + name + ".ppd";
    WriteFile(file, ppd);
    return AddQueue(name, "-P " + ShellQuoted(file), options);
}

std::string CupsScheduler::AddQueue(const std::string& name, const std::string& driver,
                                    const std::string& options)
{
    // The queue's device is a file under out/, and its path is returned so the test can read the
    // printed PDF.
    const std::string file = folder + "/out/" + name + ".pdf";
    Run("lpadmin -h " + ShellQuoted(socket) + " -p " + ShellQuoted(name) + " -E -v file://" + file + " " +
        driver);
    // Each setting on its own: a PPD option given with another resets the queue's colour default.
    std::istringstream settings(options + " print-color-mode-default=color");
    // The options are split at whitespace, and the colour default is appended so it is set last.
    // For example, "PageSize=A4" leads to two -o calls.
    for (std::string setting; settings >> setting;) {
        Run("lpadmin -h " + ShellQuoted(socket) + " -p " + ShellQuoted(name) + " -o " + ShellQuoted(setting));
    }
    return file;
}

void CupsScheduler::SetDefault(const std::string& name)
{
    Run("lpadmin -h " + ShellQuoted(socket) + " -d " + ShellQuoted(name));
}

// Polls every 50 ms for up to 30 seconds. Empty lpstat -o output means no job is left. Standard
// error is merged, so an error message counts as output and the polling goes on.
bool CupsScheduler::WaitForJobs()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (CommandOutput("lpstat -h " + ShellQuoted(socket) + " -o 2>&1").empty()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string CupsScheduler::LogTail() const
{
    // Standard error is merged, so a missing log yields tail's own message instead of an empty
    // string.
    return CommandOutput("tail -n 20 " + ShellQuoted(folder + "/log/error_log") + " 2>&1");
}

void CupsClientEnvironment::SetUp()
{
    char pattern[] = "/tmp/bateau-cups-client-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make the CUPS client's folder");
    }
    folder = pattern;
    // Each variable's value, or its absence, is saved before it is replaced, for TearDown.
    for (const char* name : {"HOME", "CUPS_SERVERROOT", "PRINTER", "LPDEST"}) {
        const char* old = std::getenv(name);
        saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    // HOME and CUPS_SERVERROOT both point at the new folder.
    setenv("HOME", folder.c_str(), 1);
    setenv("CUPS_SERVERROOT", folder.c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
}

void CupsClientEnvironment::TearDown()
{
    // The saved values are restored first, then the folder is removed with any error ignored.
    for (const auto& [name, value] : saved) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
