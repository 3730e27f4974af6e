// Stands in for the class library's application object: initialise, title, create the main form,
// run the message loop, and the standard display of an exception.
#pragma once

#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/forms/Form.h"
#include "platform/wintypes/Export.h"

#include <new>
#include <span>
#include <string_view>

class QApplication;

class OPENGLPANEL_API TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Makes the toolkit's application if the process has none yet, on the session's platform
    // (Wayland when WAYLAND_DISPLAY is set, X11 otherwise) unless QT_QPA_PLATFORM names one.
    // Raises EDisplayUnavailable when it would run on X and no X server can be reached (the
    // toolkit would abort). On X it also starts loading the GL driver in the background
    // (PrepareOpenGL), before the toolkit's application object is made.
    void Initialize();
    // The name the desktop shows for the program; the main window keeps its own caption.
    const AnsiString& Title() const { return title; }
    void SetTitle(const AnsiString& value);
    // The program's menu entry, by its desktop file's name without ".desktop". The desktop groups
    // the program's windows with it by their class (WM_CLASS on X), which becomes that name and so
    // replaces the title there: call it after SetTitle and before the first window is made, since
    // the toolkit reads the class once.
    void SetDesktopFileName(const AnsiString& name);
    // The icon of the program's windows, after Initialize: the picture of that name in the desktop's
    // icon themes (the one an installed program brings, or the user's theme's own), and where no
    // theme has it the pictures given, each a whole PNG file of one size.
    void SetIcon(const AnsiString& themeName, std::span<const std::string_view> pngFiles);

    // Creates a form owned by the application; the reference is set before the form's constructor
    // runs, as the class library does. The first form created is the main form.
    template <class T> void CreateForm(T*& reference)
    {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        if (mainForm == nullptr) {
            mainForm = reference;
        }
    }
    TForm* MainForm() const { return mainForm; }

    // Shows the main form and runs the message loop until it is closed.
    void Run();
    void ProcessMessages();
    // Waits for the GL driver's loading that Initialize started, then frees the forms and the
    // toolkit's application; Run does it when the loop ends. Qt cannot be torn down from a static
    // destructor, so a process that never runs the loop (a test) calls it before main returns.
    void Shutdown();
    void Terminate();
    // A message box with the exception's message.
    void ShowException(const Exception* E);
    // Called from a catch block around an event handler: shows the exception being handled, a
    // class-library exception with its message, a standard one with its what(), anything else as
    // "Unknown exception"; the program goes on.
    void HandleException(TObject* Sender);

private:
    AnsiString title;
    TForm* mainForm = nullptr;
    QApplication* ownApplication = nullptr;
};

extern OPENGLPANEL_API TApplication* Application;
