// A WGL rendering context: the record behind an HGLRC together with its operations (make current,
// share lists, destroy, lose its window), as one unit, over a context of the window system
// (WindowSystem.h). Swapping is the window's, not the context's: SwapBuffers names a DC and works
// with no context current (PixelFormatCalls.cpp).
#pragma once

#include "platform/winapi/GlFunctionTable.h"
#include "platform/wintypes/Records.h"
#include "platform/wintypes/WindowSystem.h"

#include <memory>
#include <thread>

// The window system's context is made with the handle (CreateNow), so that a refused context
// fails its creation as WGL's does. GLX joins a share group only when a context is made, so a
// context that joins one while empty loses its window-system context and gets a new one in the
// group, at once when it is current, otherwise at its next make-current or first use as a share
// parent; the handle never changes. A context is current on one thread at most, and a thread has
// one current context, as WGL has it.
class RenderingContext {
public:
    // What wglCreateContextAttribsARB asks of a context; wglCreateContext asks for none of it.
    using Attributes = openglpanel::wintypes::ContextRequest;

    // A context for the pixel format of the window, which must have one. No window-system context
    // until CreateNow.
    explicit RenderingContext(WindowRecord& window);
    // The same with a chosen version, profile and flags (attributes.withAttributes set).
    RenderingContext(WindowRecord& window, const Attributes& attributes);
    RenderingContext(const RenderingContext&) = delete;
    RenderingContext& operator=(const RenderingContext&) = delete;

    // The thread's current context and the DC it draws to; null when none.
    static RenderingContext* CurrentOnThisThread();
    static DeviceContext* CurrentDCOnThisThread();
    // Makes no context current on this thread.
    static void MakeNoneCurrent();

    // Makes it current on the DC, whose window must have the context's pixel format, on this
    // thread. When it is current on that DC already, the window system is not asked again. ERROR_SUCCESS or
    // the Windows code of the failure; the caller then makes none current, as WGL does.
    DWORD MakeCurrent(DeviceContext& dc);
    // Makes it current with no DC, hence no default framebuffer, as WGL_ARB_create_context allows
    // a context of OpenGL 3.0 or later; one below that is ERROR_INVALID_HANDLE, as a null DC always
    // was. wglGetCurrentDC then answers null.
    DWORD MakeCurrentWithoutDC();
    // This context takes the display lists and textures of `shared`: ERROR_BUSY when this one
    // holds lists or textures of its own (looked for once it has been current), or others have
    // joined its lists. A context current on this thread stays current, made again in the group.
    DWORD ShareListsOf(RenderingContext& shared);
    // Before the handle is freed: made not current if current on this thread, contexts waiting to
    // join its lists made now, its window-system context destroyed. ERROR_BUSY when current on another
    // thread.
    DWORD Destroy();
    // The window is going away: the contexts made for it lose their window-system side (made not current
    // first) and can only be deleted. Contexts waiting to join their lists are made now, so the
    // lists live on.
    static void AbandonContextsOf(const WindowRecord* window);

    bool Abandoned() const { return windowGone_; }

    // What the context offers of OpenGL (version, profile, extensions), asked of it the first time
    // while it is current on this thread; a context made again for a share group is made with the
    // same request, so the answer stays.
    const openglpanel::winapi::GlContextOffer& GlOffer();

    // Makes the window system's context, in the share group of `shared` when given, so that a context the
    // server refuses, or a version the driver cannot give, fails the creation: ERROR_SUCCESS or the
    // Windows code (ERROR_INVALID_PIXEL_FORMAT, ERROR_INVALID_VERSION_ARB, ...).
    DWORD CreateNow(RenderingContext* shared);

private:
    DWORD EnsureMade();
    DWORD Make(openglpanel::wintypes::GlContext* shareWith);
    void Unmake();
    DWORD Unusable(const DeviceContext& dc) const;
    DWORD CurrentWithoutDrawable();
    int GlVersion();
    DWORD RefuseUnlessEmpty();
    bool IsCurrentOn(const DeviceContext& dc) const;
    bool CurrentOnAnotherThread() const;
    bool SharesWith(const RenderingContext& other) const;
    bool HasMadeMembers() const;
    void HandOverShareGroup();

    WindowRecord* window_; // whose pixel format it was made for; null once abandoned
    XDisplay* display_;
    int pixelFormat_;
    Attributes attributes_;
    std::unique_ptr<openglpanel::wintypes::GlContext> made_; // null until made, and after its window went
    RenderingContext* shareParent_ = nullptr;                // lists to join when its context is made
    bool everCurrent_ = false;                               // once current, it may hold objects of its own
    bool windowGone_ = false;
    std::thread::id currentThread_; // the thread it is current on, if any
    std::unique_ptr<openglpanel::winapi::GlContextOffer> glOffer_;
};
