#pragma once
// The "exit" of an edit field: the dial maker moved on to another control of the same window.
#include <QWidget>
#include <functional>

namespace umbrix {

// Runs `exit` every time `field` hands the focus to another control of its window, edited or
// not. A focus loss to another window is no exit: the message box of the field's own change
// check takes the focus while the dial maker is still typing, and running the exit then would
// put the old value back and have the rest of the typing appended to it (220 → 220300).
void OnExit(QWidget* field, std::function<void()> exit);

// True when a focus-out event of this reason means the focus went to another control of the
// same window; for windows that watch their fields in their own event filter.
bool IsFieldExit(Qt::FocusReason reason);

// True while the focus is moving to a button (a click on OK, or Tab onto it). A check that only
// reports a bad entry waits then: the button's command checks the entry itself, and a message box
// popped up in the middle of the click would swallow it.
bool FocusGoesToButton();

}  // namespace umbrix
