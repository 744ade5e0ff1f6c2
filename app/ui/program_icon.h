#pragma once
// The sundial icon of the desktop entry, compiled into the program, for the title bars, the
// task bar and Alt-Tab.
#include <QIcon>

namespace umbrix {

// The icon drawn from the compiled-in sundial picture at the sizes window managers ask for
// (16 to 256 pixels), so it needs no image plugin and no installed icon theme.
QIcon ProgramIcon();

}  // namespace umbrix
