// A WGL rendering context over GLX: the record behind an HGLRC together with its operations
// (make current, share lists, destroy, lose its window), as one unit. Swapping is the window's,
// not the context's: SwapBuffers names a DC and works with no context current (PixelFormatCalls.cpp).
#pragma once

#include "platform/wintypes/Records.h"

#include <thread>

struct __GLXcontextRec;

// The GLX context is made with the handle (CreateNow), so that a refused context fails its
// creation as WGL's does. GLX joins a share group only when a context is made, so a context that
// joins one while empty loses its GLX context and gets a new one in the group, at once when it is
// current, otherwise at its next make-current or first use as a share parent; the handle never
// changes. A context is current on one thread at most, and a thread has one current context, as
// WGL has it.
class RenderingContext {
public:
    // What wglCreateContextAttribsARB asks of a context; wglCreateContext asks for none of it.
    struct Attributes {
        int majorVersion = 1;
        int minorVersion = 0;
        int profileMask = 0x2; // compatibility
        int flags = 0;         // debug, forward-compatible
    };

    // A context for the pixel format of the window, which must have one. No GLX context until
    // CreateNow.
    explicit RenderingContext(WindowRecord& window);
    // The same with a chosen version, profile and flags, made over glXCreateContextAttribsARB.
    RenderingContext(WindowRecord& window, const Attributes& attributes);
    RenderingContext(const RenderingContext&) = delete;
    RenderingContext& operator=(const RenderingContext&) = delete;

    // The thread's current context and the DC it draws to; null when none.
    static RenderingContext* CurrentOnThisThread();
    static DeviceContext* CurrentDCOnThisThread();
    // Makes no context current on this thread.
    static void MakeNoneCurrent();

    // Makes it current on the DC, whose window must have the context's pixel format, on this
    // thread. When it is current on that DC already, GLX is not asked again. ERROR_SUCCESS or
    // the Windows code of the failure; the caller then makes none current, as WGL does.
    DWORD MakeCurrent(DeviceContext& dc);
    // This context takes the display lists and textures of `shared`: ERROR_BUSY when this one
    // holds lists or textures of its own (looked for once it has been current), or others have
    // joined its lists. A context current on this thread stays current, made again in the group.
    DWORD ShareListsOf(RenderingContext& shared);
    // Before the handle is freed: made not current if current on this thread, contexts waiting to
    // join its lists made now, its GLX context destroyed. ERROR_BUSY when current on another thread.
    DWORD Destroy();
    // The window is going away: the contexts made for it lose their GLX side (made not current
    // first) and can only be deleted. Contexts waiting to join their lists are made now, so the
    // lists live on.
    static void AbandonContextsOf(const WindowRecord* window);

    bool Abandoned() const { return windowGone_; }

    // Makes the GLX context, in the share group of `shared` when given, so that a context the
    // server refuses, or a version the driver cannot give, fails the creation: ERROR_SUCCESS or the
    // Windows code (ERROR_INVALID_PIXEL_FORMAT, ERROR_INVALID_VERSION_ARB, ...).
    DWORD CreateNow(RenderingContext* shared);

private:
    DWORD EnsureGlxContext();
    DWORD CreateGlxContext(__GLXcontextRec* shareWith);
    void DestroyGlxContext();
    DWORD Unusable(const DeviceContext& dc) const;
    DWORD RefuseUnlessEmpty();
    bool IsCurrentOn(const DeviceContext& dc) const;
    bool CurrentOnAnotherThread() const;
    bool SharesWith(const RenderingContext& other) const;
    bool HasMadeMembers() const;
    void HandOverShareGroup();

    WindowRecord* window_; // whose pixel format it was made for; null once abandoned
    XDisplay* display_;
    int pixelFormat_;
    __GLXFBConfigRec* config_;
    bool withAttributes_ = false; // made by wglCreateContextAttribsARB
    Attributes attributes_;
    __GLXcontextRec* glxContext_ = nullptr;   // null until first needed, and after its window went
    RenderingContext* shareParent_ = nullptr; // lists to join when the GLX context is made
    bool everCurrent_ = false;                // once current, it may hold objects of its own
    bool windowGone_ = false;
    std::thread::id currentThread_; // the thread it is current on, if any
};
