// The Windows interface and core font names, taught to fontconfig: a face asked for by one of
// them is found among the metric-compatible or closest free faces (Liberation Sans, Serif and
// Mono), so that text takes the room the Windows layout gave it. Affects every fontconfig user in
// the process (the toolkit's text and the panel's GL fonts alike).
#pragma once

namespace openglpanel::fonts {

// Adds the aliases to the process's fontconfig configuration; the first call does it, later ones
// nothing. False when fontconfig cannot be initialised or refuses the rules.
bool InstallWindowsFontAliases();

} // namespace openglpanel::fonts
