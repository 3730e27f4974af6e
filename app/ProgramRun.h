// The program's run as its entry point makes it: the application initialised and titled, the main
// form created, the message loop run. Whatever escapes, the class library's exceptions, standard
// ones and any other, is shown with the application's standard exception display, and the program
// still ends normally.
#pragma once

#include "platform/vcl/Vcl.h"

#include <exception>

// Shows an exception that escaped the run: a class-library exception with its message, a
// standard one with its what(), anything else as "Unknown exception".
void ShowEscapedException(const std::exception_ptr& escaped);

template <class MainForm> int RunProgram(MainForm*& mainForm)
{
    try {
        Application->Initialize();
        Application->SetTitle("Bateau \xE0 voile"); // Windows-1252 text
        Application->CreateForm(mainForm);
        Application->Run();
    } catch (...) {
        ShowEscapedException(std::current_exception());
    }
    return 0;
}
