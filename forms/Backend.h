#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "forms/Types.h"

namespace forms {

class Control;
class Form;

// Whether a message box of the style asks Yes or No; any other box has one OK button.
inline bool AsksYesNo(int style) {
    return (style & 7) == kYesNo;
}

// The answer code of a message box of the style: Yes when the user pressed Yes; else (any
// other way out, or a box that could not be shown: nothing was agreed to) No for a box that
// asks Yes or No, OK for any other.
inline int AnswerFor(int style, bool yesPressed) {
    if (!AsksYesNo(style)) {
        return kAnswerOk;
    }
    return yesPressed ? kAnswerYes : kAnswerNo;
}

// What a window system does for the forms, and what every back end promises. One test suite
// of these duties runs against every back end (tests/forms/contract).
//
// - Drawing: a form's window shows what PaintForm draws of the form on the back end's canvas.
//   Text, list and combo boxes are the system's own controls, hosted by the back end and kept
//   in step with their models both ways (the user's typing and picking come back without
//   being echoed).
// - Input: the mouse goes to the form's MouseDown, MouseMove and MouseUp in client pixels;
//   the forms do their own hit testing.
// - Exceptions: an exception that a handler lets out while the back end delivers input
//   never unwinds through the window system's code: it ends the event loop, and Run throws
//   it (at once when none was running).
// - Lost capture: when another window takes the mouse between a press and its release (a
//   message box, a menu, another program), the form releases the pressed control
//   (Form::ReleaseCapture), so that the later release clicks nothing.
// - Modality: while a message box or the folder dialog waits, no window of the program takes
//   input, whichever form owns it.
// - Caret: a text that the program sets into a text box leaves the caret at its end.
// - Remaking: an unloaded form's windows are gone; when it is shown again, its new windows show
//   everything its controls were given before (texts, items, the selection, a list's
//   scroll extent). A list that lies wholly outside its window may get its system control only
//   when it comes into view or its handle is asked for; it shows then all it was given.
// - Changes: the forms tell FormChanged of every change of a property that shows, also after
//   Show, and the back end shows the new value.
// - Messages: a message sent with SendControlMessage to a control's handle reaches the
//   system's own control where the back end hosts one, else the control's model answers.
class Backend {
public:
    virtual ~Backend() = default;

    // Runs the window system's event loop until no form is shown and gives its exit code;
    // returns at once when none is shown.
    virtual int Run() = 0;

    // Shows the form, centred on the screen the first time.
    virtual void ShowForm(Form& form) = 0;
    // Takes the form's window away.
    virtual void HideForm(Form& form) = 0;
    // The form is being destroyed: the back end lets go of what it keeps for the form.
    virtual void FormDestroyed(Form& /*form*/) {}
    // A property of the control (or of the form itself, when null) changed.
    virtual void FormChanged(Form& form, const Control* control) = 0;

    // A modal message box owned by the form (none: owned by no window). The style is the
    // buttons (Yes and No, else OK) plus the icon; the result is AnswerFor() the style.
    virtual int MessageBox(Form* owner, const std::string& text, int style,
                           const std::string& title) = 0;
    // The folder dialog, modal to the form: folders only, opening each time at the top of the
    // folder tree that the user knows (the home folder on Linux, the desktop on Windows). None
    // after a cancel; an empty text for a confirmed item that has no path in the file system.
    virtual std::optional<std::string> BrowseForFolder(Form& owner, const std::string& title) = 0;

    virtual void Minimize(Form& form) = 0;
    // Moves the window with the mouse until the button is released, as a press on a title
    // bar would.
    virtual void BeginMove(Form& form) = 0;
    // The drawn width of the text in the font, in twips.
    virtual double TextWidthTwips(const Font& font, const std::string& text) = 0;
    // The system's handle of the window that shows the control (the form's own window when
    // the control is null), made when needed and brought in step with the model, so that
    // messages sent to it reach the system's own control. 0 from a back end without system
    // windows: the forms' own handles stand in.
    virtual intptr_t WindowHandle(Form& /*form*/, const Control* /*control*/) { return 0; }
};

}  // namespace forms
