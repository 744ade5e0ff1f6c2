#pragma once
// What a window needs to be at home on a desktop: a name for every control that a screen reader
// (or a test driving the program through the accessibility bus) can find it by, and whether a
// window manager is there to maximise the main window.
class QString;
class QWidget;

namespace umbrix {

// Gives every control of `window` (buttons, check boxes, fields, lists; not those of another
// window parented to it) an accessible name where the toolkit finds none of its own: a control
// with a caption is named by it; a field or check box without one is named by the label before
// it in its row (made the label's buddy, so the name follows the label through a language
// switch); a picture-only button by its hint. Returns the controls still without a name.
int NameControls(QWidget* window);

// NameControls now and whenever the window is shown again, so controls added or re-captioned
// later are named too; and on every show the window is made wide enough for its whole title.
void KeepControlsNamed(QWidget* window);

// The title as the window manager shows it: the toolkit adds " — " and the program's name
// ("Move footpoint gnomon — Umbrix") when the program has set one.
QString ShownTitle(const QWidget* window);
// The width a window needs for its title bar to show the whole shown title beside the frame's
// buttons, and making the window at least that wide; a window whose layout fixes its size is
// widened through that layout, and one fixed by hand stays fixed at the wider width.
int TitleWidth(const QWidget* window);
void FitTitle(QWidget* window);

// The accessible name a screen reader hears for the widget ("" when it has none).
QString AccessibleName(QWidget* widget);

// True when a window manager runs on the display: it then places, frames and maximises the
// main window itself. False without one (a bare X server, the offscreen platform).
bool WindowManagerPresent();

}  // namespace umbrix
