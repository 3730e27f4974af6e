// Key presses made by the X server itself (the XTEST extension), as a user's keyboard makes them:
// they go to the window that has the focus, whatever toolkit or compositor is between.
#pragma once

// Presses and releases the key of the character (a Latin-1 key name such as "j"); false when the
// server has no XTEST or no key for it.
bool PressRealKey(const char* keyName);
