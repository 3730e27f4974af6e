// Real input for the tests: pointer moves, buttons and keys made by the X server's XTest
// extension, so that they reach the windows (the panel's GL child window included) as a user's do.
// With BATEAU_SEAT_DISPLAY set, the server is the one a Wayland compositor runs on, whose seat
// takes that server's input; points are then on that server's screen.
#pragma once

namespace fake_input {

enum Button { Left = 1, Middle = 2, Right = 3 };

// Each call is on the server when it returns; the toolkit sees it once it processes its events.
void MoveTo(int screenX, int screenY);
void Press(Button button);
void Release(Button button);
// A key by its X key name ("Shift_L", "Control_L", "Alt_L", "j") held or let go; false when the
// server has no key of that name.
bool Key(const char* name, bool down);
// Whether the server would send a key pressed now to this window or one inside it: the input focus
// is in it, or the focus follows the pointer (PointerRoot, or an ancestor of the window) and the
// pointer is over it. A window the toolkit calls active may not have the keys yet: a compositor
// gives its X windows the focus itself, and until it does they go wherever the pointer is.
bool KeysReach(unsigned long window);

} // namespace fake_input
