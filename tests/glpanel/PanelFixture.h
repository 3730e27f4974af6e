// A form holding OpenGL panels, shown on the test X server, with handlers that record what the
// panels raise, and a probe into the panel's private fields.
#pragma once

#include "glpanel/OpenGLPanel.h"
#include "platform/winapi/TestSeam.h"
#include "tests/support/WindowPixel.h"

#include <GL/gl.h>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace openglpanel::winapi;

// Whether the tests run as a Wayland client (the panel on EGL) rather than on X11 (GLX).
inline bool OnWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

class TOpenGLPanelProbe {
public:
    static HDC& PanelDC(TOpenGLPanel& p) { return p.PanelDC; }
    static HGLRC& PanelRC(TOpenGLPanel& p) { return p.PanelRC; }
    static HPALETTE& PanelPalette(TOpenGLPanel& p) { return p.PanelPalette; }
    static bool HasBackBuffer(TOpenGLPanel& p) { return p.HasBackBuffer; }
    static BYTE PFDType(TOpenGLPanel& p) { return p.PFDType; }
    static int Font3DFormatWGL(TOpenGLPanel& p) { return p.Font3DFormatWGL; }
    static OpenGLFont3D*& DefaultFont3D(TOpenGLPanel& p) { return p.DefaultFont3D; }
    static OpenGLFont2D*& DefaultFont2D(TOpenGLPanel& p) { return p.DefaultFont2D; }
    static PIXELFORMATDESCRIPTOR Request(TOpenGLPanel& p) { return p.PixelFormatRequest(); }
    static bool ConstructPalette(TOpenGLPanel& p, PIXELFORMATDESCRIPTOR pfd)
    {
        return p.ConstructPalette(pfd);
    }
    static void Send(TOpenGLPanel& p, TMessage& m) { p.Dispatch(&m); }
};

// Records the events a panel raises, with whether a context was current at the time.
class EventLog : public TObject {
public:
    void Init(TObject*) { Record("init"); }
    void PreInit(TObject*) { Record("preinit"); }
    void Paint(TObject*) { Record("paint"); }
    void Resize(TObject*) { Record("resize"); }
    void Record(const std::string& what)
    {
        events.push_back(what);
        current.push_back(wglGetCurrentContext() != nullptr);
        if (what == "init" && onInit) {
            onInit();
        }
        if (what == "paint" && onPaint) {
            onPaint();
        }
    }
    int Count(const std::string& what) const
    {
        int n = 0;
        for (const auto& e : events) {
            n += e == what ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> events;
    std::vector<bool> current;
    std::function<void()> onInit, onPaint;
};

// What the panel's window shows at (x, y) as red, green, blue.
inline std::vector<int> WindowPixel(TOpenGLPanel& panel, int x = 20, int y = 20)
{
    return WindowPixel(panel.Handle(), x, y);
}

class HostForm : public TForm {
public:
    // Away from the screen's corner, so that places on the screen and in the window differ.
    HostForm() : TForm(nullptr) { SetBounds(41, 27, 320, 240); }
};

class PanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        test_seam::ClearFailures();
        test_seam::TakeMessageBoxes();
        form = new HostForm();
    }
    void TearDown() override
    {
        delete form;
        test_seam::ClearFailures();
        test_seam::TakeMessageBoxes();
    }
    // A panel on the form with every handler logged; its window is made when the form is shown.
    TOpenGLPanel* AddPanel(EventLog& log, bool withInit = true, bool withPaint = true)
    {
        auto* panel = new TOpenGLPanel(form);
        if (withInit) {
            panel->OnInit = TNotifyEvent(&log, &EventLog::Init);
        }
        panel->OnPreInit = TNotifyEvent(&log, &EventLog::PreInit);
        if (withPaint) {
            panel->OnPaint = TNotifyEvent(&log, &EventLog::Paint);
        }
        panel->OnResize = TNotifyEvent(&log, &EventLog::Resize);
        panel->SetBounds(0, 0, 160, 120);
        panel->SetParent(form);
        return panel;
    }
    void ShowForm()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : test_seam::TakeMessageBoxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    HostForm* form = nullptr;
};
