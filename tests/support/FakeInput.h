// Real input for the tests: pointer moves, buttons and keys made by the X server's XTest
// extension, so that they reach the windows (the panel's GL child window included) as a user's do.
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

} // namespace fake_input
