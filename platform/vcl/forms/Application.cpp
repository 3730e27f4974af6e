#include "platform/vcl/forms/Application.h"

#include "platform/fonts/WindowsFontAliases.h"
#include "platform/vcl/classes/TextCodec.h"
#include "platform/vcl/controls/NativeWindowHandover.h"
#include "platform/vcl/forms/Dialogs.h"
#include "platform/winapi/ClassLibraryBridge.h"
#include "platform/winapi/WinApi.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <string>

using namespace openglpanel::vcl;

using namespace openglpanel::winapi;
using namespace openglpanel::fonts;

namespace {

TApplication theApplication(nullptr);

// The window system's modal message box, for MessageBoxA and ShowMessage.
int PresentMessageBox(const char* text, const char* caption, UINT type)
{
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return IDOK;
    }
    QMessageBox box((type & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon,
                    ToQString(AnsiString(caption)), ToQString(AnsiString(text)), QMessageBox::Ok);
    box.exec();
    return IDOK;
}

// The toolkit aborts the process when its X server cannot be reached; the caller gets an
// exception it can report instead.
void RequireXDisplay()
{
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        const QByteArray name = qgetenv("DISPLAY");
        const std::string which = name.isEmpty() ? "(DISPLAY is not set)" : "\"" + name.toStdString() + "\"";
        throw EDisplayUnavailable(("cannot open the X display " + which).c_str());
    }
    ReleaseDC(nullptr, screen);
}

// The toolkit's own dialogs and buttons (the save dialog, "Cancel") speak the user's language, as
// the system's common dialogs do; without the translations they stay in English.
void InstallToolkitTranslations(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

// Reached only as the process ends. When it ends without Shutdown (exit() called from elsewhere,
// as the toolkit does when its X connection breaks), the forms are left to the process's end:
// Qt's widgets cannot be torn down from a static destructor, least of all without a server.
TApplication::~TApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        AbandonComponents();
    }
}

void TApplication::Shutdown()
{
    // The GL driver may still be loading when a program ends at once (a test, a start that fails).
    FinishOpenGLPreparation();
    while (ComponentCount() > 0) {
        delete Components(ComponentCount() - 1);
    }
    mainForm = nullptr;
    delete ownApplication;
    ownApplication = nullptr;
}

void TApplication::Initialize()
{
    if (QApplication::instance() == nullptr) {
        // The session's own platform unless the user names one: a Wayland client in a Wayland
        // session, its GL panels drawn with EGL (X11 through XWayland when the toolkit's Wayland
        // platform is not installed); QT_QPA_PLATFORM=xcb keeps X11 there.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM",
                    qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb");
        }
        if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
            RequireXDisplay();
            // First of all: the GL driver, the longest step of the start, loads on a thread of the
            // window layer's while the toolkit and the forms are made.
            PrepareOpenGL();
        }
    }
    // Before the toolkit looks up its first font: the form's Windows faces become free ones.
    InstallWindowsFontAliases();
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "bateau";
        static char* argv[] = {name, nullptr};
        ownApplication = new QApplication(argc, argv);
        InstallToolkitTranslations(*ownApplication);
    }
    HandOverToolkitDisplay();
    SetMessageBoxPresenter(PresentMessageBox);
}

// Qt's display name would be appended to every window title, so the title becomes the
// application name, which the desktop uses for the program.
void TApplication::SetTitle(const AnsiString& value)
{
    title = value;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::setApplicationName(ToQString(value));
    }
}

void TApplication::SetDesktopFileName(const AnsiString& name)
{
    QGuiApplication::setDesktopFileName(ToQString(name));
    QCoreApplication::setApplicationName(ToQString(name));
}

void TApplication::SetIcon(const AnsiString& themeName, std::span<const std::string_view> pngFiles)
{
    QIcon icon = QIcon::fromTheme(ToQString(themeName));
    if (icon.isNull()) {
        for (const std::string_view file : pngFiles) {
            QPixmap picture;
            if (picture.loadFromData(reinterpret_cast<const uchar*>(file.data()),
                                     static_cast<uint>(file.size()), "PNG")) {
                icon.addPixmap(picture);
            }
        }
    }
    QApplication::setWindowIcon(icon);
}

void TApplication::Run()
{
    if (mainForm == nullptr) {
        return;
    }
    mainForm->Show();
    QApplication::exec();
    Shutdown();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::ShowException(const Exception* E)
{
    MessageBoxA(nullptr, E->Message.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(TObject* /*Sender*/)
{
    try {
        throw;
    } catch (const Exception& exception) {
        ShowException(&exception);
    } catch (const std::exception& exception) {
        const Exception shown(exception.what());
        ShowException(&shown);
    } catch (...) {
        const Exception shown("Unknown exception");
        ShowException(&shown);
    }
}
