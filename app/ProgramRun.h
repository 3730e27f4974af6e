// The program's run as its entry point makes it: the application initialised, titled and given the
// desktop's names for the program (its menu entry and its icon), the main form created, the message
// loop run. Whatever escapes, the class library's exceptions, standard ones and any other, is shown
// with the application's standard exception display, and the program still ends normally. Only a
// missing X server ends it otherwise: nothing can be shown then, so one line goes to standard error
// and the status is 1.
#pragma once

#include "platform/vcl/Vcl.h"

#include <cstdio>
#include <exception>
#include <span>
#include <string_view>

// The program's icon at each size, the PNG files installed into the icon theme, built in.
extern const std::span<const std::string_view> ProgramIconFiles;

// The name of the program's menu entry and of its icon in the icon theme.
inline constexpr const char* kDesktopFileName = "io.github.bateau_a_voile.BateauAVoile";

// Shows an exception that escaped the run: a class-library exception with its message, a
// standard one with its what(), anything else as "Unknown exception".
void ShowEscapedException(const std::exception_ptr& escaped);

template <class MainForm> int RunProgram(MainForm*& mainForm)
{
    try {
        Application->Initialize();
        Application->SetTitle("Bateau \xE0 voile"); // Windows-1252 text
        Application->SetDesktopFileName(kDesktopFileName);
        Application->SetIcon(kDesktopFileName, ProgramIconFiles);
        Application->CreateForm(mainForm);
        Application->Run();
    } catch (const EDisplayUnavailable& unavailable) {
        std::fprintf(stderr, "%s: Bateau \xC3\xA0 voile needs X11 or XWayland\n", // UTF-8 text
                     unavailable.Message.c_str());
        return 1;
    } catch (...) {
        ShowEscapedException(std::current_exception());
    }
    return 0;
}
