#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/Backend.h"
#include "forms/scripted/RecordingCanvas.h"

namespace forms {

class ListBox;
class TextBox;

// A back end without a display, for tests: it answers message boxes and the folder dialog
// from queues, records what was shown and drawn, and takes a user's actions from the tests,
// which it delivers as a window system would (not while a box waits; a handler's exception
// comes out of Run).
class ScriptedBackend : public Backend {
public:
    struct ShownMessage {
        std::string text;
        int style = 0;
        std::string title;
        intptr_t owner = 0;
    };

    // The answer for the next message box, and what the user does while it waits; a box with
    // no answer queued gets OK, or No when it asks Yes or No.
    void QueueAnswer(int answer, std::function<void()> whileWaiting = {});
    // The folder that the next dialog confirms (an empty text: an item without a path), or
    // none for a cancel, and what the user does while it is open.
    void QueueFolder(std::optional<std::string> folder, std::function<void()> whileOpen = {});

    // What the user does, in a form's client pixels.
    void Press(Form& form, int x, int y, int button = kLeftButton);
    void Release(Form& form, int x, int y, int button = kLeftButton);
    void Move(Form& form, int x, int y);
    // Typed into the text box that has the keyboard, at its caret.
    void Type(const std::string& text);
    void Pick(ListBox& list, int index);
    // The window's close box.
    void Close(Form& form);
    // Another window takes the mouse.
    void TakeMouse();
    // The user moves the form's window away from the middle of the screen.
    void Place(Form& form) { placed_.insert(&form); }
    // Runs once Run's loop runs.
    void Later(std::function<void()> action) { later_.push_back(std::move(action)); }

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    std::vector<const Form*> Shown() const { return {shown_.begin(), shown_.end()}; }
    bool IsShown(const Form& form) const;
    int FolderDialogs() const { return folderDialogs_; }
    int Minimized() const { return minimized_; }
    bool IsMinimized(const Form& form) const { return minimizedForms_.contains(&form); }
    // A window is centred when it is first shown, until the user moves it.
    bool IsCentred(const Form& form) const { return !placed_.contains(&form); }
    int Moves() const { return moves_; }
    // The text that a text box's control holds, as the user sees it.
    std::string ShownText(const TextBox& textBox) const;
    // What the form's window shows now, drawn anew after each change the form told of;
    // nothing for a form that is not shown.
    const std::vector<DrawCommand>& Drawing(const Form& form);

    // Runs the actions queued with Later until no form is shown or none is left.
    int Run() override;
    void ShowForm(Form& form) override;
    void HideForm(Form& form) override;
    void FormChanged(Form& form, const Control* control) override;
    int MessageBox(Form* owner, const std::string& text, int style,
                   const std::string& title) override;
    std::optional<std::string> BrowseForFolder(Form& owner, const std::string& title) override;
    void Minimize(Form& form) override;
    void BeginMove(Form&) override { ++moves_; }
    // A fixed measure: 7 pixels for every byte.
    double TextWidthTwips(const Font& font, const std::string& text) override;

private:
    struct Answer {
        int answer = 0;
        std::function<void()> whileWaiting;
    };
    struct FolderAnswer {
        std::optional<std::string> folder;
        std::function<void()> whileOpen;
    };
    // A text box's control: its text and the caret in it.
    struct Edit {
        std::string text;
        size_t caret = 0;
    };

    // Whether the user's input reaches the form now: it is shown, and no box waits.
    bool TakesInput(const Form& form) const;
    // Delivers one input to the forms; a handler's exception ends Run's loop.
    void Deliver(const std::function<void()>& input);
    // Waits for the user while a modal box or dialog is open.
    void WaitModal(const std::function<void()>& whileWaiting);
    // Brings the window in step with a change of the control, or of the form when it is null.
    void Refresh(const Form& form, const Control* control);

    std::deque<Answer> answers_;
    std::deque<FolderAnswer> folders_;
    std::deque<std::function<void()>> later_;
    std::vector<ShownMessage> messages_;
    std::vector<Form*> shown_;
    // The drawing of each shown form; none until asked for after a change.
    std::map<const Form*, std::optional<std::vector<DrawCommand>>> drawings_;
    std::map<const TextBox*, Edit> edits_;
    std::set<const Form*> minimizedForms_;
    std::set<const Form*> placed_;
    TextBox* focused_ = nullptr;
    // The form that the mouse was pressed on, until the release.
    Form* pressed_ = nullptr;
    int modal_ = 0;
    std::exception_ptr failure_;
    int folderDialogs_ = 0;
    int minimized_ = 0;
    int moves_ = 0;
};

}  // namespace forms
