// What the WGL calls share inside the layer: the lazily made GLX context, the per-thread current
// context, and the clean-up when a window goes away.
#pragma once

#include "platform/winapi/Records.h"

// Makes the context's GLX context if it has none yet, in the share group of its share parent
// (made first if needed). ERROR_SUCCESS or the Windows code of the failure.
DWORD EnsureGlxContext(RenderingContext& context);

// The context current on this thread, if any.
RenderingContext* CurrentContextOnThisThread();
// Makes no context current on this thread.
void MakeNoContextCurrent();

// The window is going away: its contexts lose their GLX side (made not current first) and can
// only be deleted. Contexts waiting to join their share group are made now, so the lists live on.
void AbandonContextsOf(WindowRecord* window);
