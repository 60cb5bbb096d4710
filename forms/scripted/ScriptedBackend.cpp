/*
 * Acts as a window system for tests, tracking shown forms, focus, the mouse press, text box
 * contents and cached drawings per form or control. User actions pass TakesInput and Deliver, so
 * they are ignored while a modal box waits and a handler's first exception is kept for Run. Boxes
 * and dialogs answer from queues in order, running each queued callback while modal_ is raised.
 */
#include "forms/scripted/ScriptedBackend.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/FormPainter.h"

namespace forms {

void ScriptedBackend::QueueAnswer(int answer, std::function<void()> whileWaiting) {
    answers_.push_back({answer, std::move(whileWaiting)});
}

void ScriptedBackend::QueueFolder(std::optional<std::string> folder,
                                  std::function<void()> whileOpen) {
    folders_.push_back({std::move(folder), std::move(whileOpen)});
}

bool ScriptedBackend::IsShown(const Form& form) const {
    return std::find(shown_.begin(), shown_.end(), &form) != shown_.end();
}

bool ScriptedBackend::TakesInput(const Form& form) const {
    return modal_ == 0 && IsShown(form);
}

void ScriptedBackend::Deliver(const std::function<void()>& input) {
    try {
        input();
    } catch (...) {
        // Only the first exception is kept; later ones are dropped, and Run stops before the next
        // queued action.
        if (!failure_) {
            failure_ = std::current_exception();
        }
    }
}

void ScriptedBackend::Press(Form& form, int x, int y, int button) {
    if (!TakesInput(form)) {
        return;
    }
    Control* control = form.ControlAt(x, y);
    // A press on a hosted control reaches neither the form nor pressed_, so no release or drag
    // follows from it.
    if (control && IsHosted(control->Kind())) {
        // The system control takes the press; a text box takes the keyboard with it.
        if (auto* textBox = As<TextBox>(*control)) {
            focused_ = textBox;
        }
        return;
    }
    pressed_ = &form;
    Deliver([&] { form.MouseDown(button, 0, x, y); });
}

void ScriptedBackend::Release(Form& form, int x, int y, int button) {
    // The exchange clears the press on any release the form takes, so a release on another form
    // ends the press without an event.
    if (!TakesInput(form) || std::exchange(pressed_, nullptr) != &form) {
        return;
    }
    Deliver([&] { form.MouseUp(button, 0, x, y); });
}

void ScriptedBackend::Move(Form& form, int x, int y) {
    if (!TakesInput(form)) {
        return;
    }
    const Control* control = form.ControlAt(x, y);
    if (pressed_ != &form && control && IsHosted(control->Kind())) {
        return;
    }
    // Moves report the left button while this form holds a press, whatever button made it.
    const int buttons = pressed_ == &form ? kLeftButton : 0;
    Deliver([&] { form.MouseMove(buttons, 0, x, y); });
}

void ScriptedBackend::Type(const std::string& text) {
    if (!focused_ || !TakesInput(focused_->Parent()) || !focused_->Visible() ||
        !focused_->Enabled()) {
        return;
    }
    // A box with no entry yet starts empty with its caret at 0; for example "ab" with caret 2 and
    // typed "c" becomes "abc" with caret 3.
    Edit& edit = edits_[focused_];
    edit.text.insert(edit.caret, text);
    edit.caret += text.size();
    Deliver([&] { focused_->TextEdited(edit.text); });
}

void ScriptedBackend::Pick(ListBox& list, int index) {
    if (TakesInput(list.Parent()) && list.Visible() && list.Enabled()) {
        Deliver([&] { list.UserSelected(index); });
    }
}

void ScriptedBackend::Close(Form& form) {
    if (TakesInput(form)) {
        Deliver([&] { form.Unload(); });
    }
}

void ScriptedBackend::TakeMouse() {
    pressed_ = nullptr;
    for (Form* form : shown_) {
        form->ReleaseCapture();
    }
}

std::string ScriptedBackend::ShownText(const TextBox& textBox) const {
    const auto found = edits_.find(&textBox);
    return found == edits_.end() ? std::string() : found->second.text;
}

int ScriptedBackend::Run() {
    while (!failure_ && !shown_.empty() && !later_.empty()) {
        // The action is taken off the queue before it runs, so it can queue more with Later.
        const std::function<void()> action = std::move(later_.front());
        later_.pop_front();
        Deliver(action);
    }
    if (failure_) {
        // The failure is cleared as it is rethrown, so a later Run starts clean.
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    return 0;
}

void ScriptedBackend::ShowForm(Form& form) {
    if (!IsShown(form)) {
        shown_.push_back(&form);
    }
    minimizedForms_.erase(&form);
    // Creating or clearing the entry makes Drawing repaint the form on its next call.
    drawings_[&form].reset();
    // The window takes the keyboard into its first text box.
    if (!focused_ || &focused_->Parent() != &form) {
        // Focus stays if it is already in this form; otherwise it goes to the first visible,
        // enabled text box, or nowhere.
        focused_ = nullptr;
        for (const auto& control : form.Controls()) {
            auto* textBox = As<TextBox>(*control);
            if (textBox && textBox->Visible() && textBox->Enabled()) {
                focused_ = textBox;
                break;
            }
        }
    }
    for (const auto& control : form.Controls()) {
        Refresh(form, control.get());
    }
}

void ScriptedBackend::Minimize(Form& form) {
    // The count grows with every call, even for a form already minimized.
    ++minimized_;
    minimizedForms_.insert(&form);
}

void ScriptedBackend::HideForm(Form& form) {
    // The next showing is a fresh window.
    std::erase(shown_, &form);
    minimizedForms_.erase(&form);
    placed_.erase(&form);
    drawings_.erase(&form);
    std::erase_if(edits_, [&form](const auto& edit) { return &edit.first->Parent() == &form; });
    if (focused_ && &focused_->Parent() == &form) {
        focused_ = nullptr;
    }
    if (pressed_ == &form) {
        pressed_ = nullptr;
    }
}

void ScriptedBackend::FormChanged(Form& form, const Control* control) {
    Refresh(form, control);
}

void ScriptedBackend::Refresh(const Form& form, const Control* control) {
    if (!IsShown(form)) {
        return;
    }
    drawings_[&form].reset();
    // A text that the program sets leaves the caret at its end.
    if (const auto* textBox = control ? As<TextBox>(*control) : nullptr) {
        Edit& edit = edits_[textBox];
        // Only a different text resets the caret, so setting the same text keeps the user's caret.
        if (edit.text != textBox->Text()) {
            edit.text = textBox->Text();
            edit.caret = edit.text.size();
        }
    }
}

const std::vector<DrawCommand>& ScriptedBackend::Drawing(const Form& form) {
    static const std::vector<DrawCommand> none;
    const auto found = drawings_.find(&form);
    if (found == drawings_.end()) {
        return none;
    }
    if (!found->second) {
        RecordingCanvas canvas;
        // Painted once over the whole client area, then kept until the next change; the returned
        // reference lasts until then.
        PaintForm(form, canvas, {0, 0, form.ClientWidth(), form.ClientHeight()});
        found->second = canvas.Commands();
    }
    return *found->second;
}

void ScriptedBackend::WaitModal(const std::function<void()>& whileWaiting) {
    // The box takes the mouse from every window, and no window takes input until it closes.
    TakeMouse();
    ++modal_;
    // The destructor lowers modal_ even when whileWaiting throws, and nested boxes stack.
    struct Closed {
        int& modal;
        ~Closed() { --modal; }
    } closed{modal_};
    if (whileWaiting) {
        whileWaiting();
    }
}

int ScriptedBackend::MessageBox(Form* owner, const std::string& text, int style,
                                const std::string& title) {
    messages_.push_back({text, style, title, owner ? owner->hWnd() : 0});
    // With nothing queued the answer comes from AnswerFor and nothing runs while waiting.
    Answer next{AnswerFor(style, false), {}};
    if (!answers_.empty()) {
        next = std::move(answers_.front());
        answers_.pop_front();
    }
    WaitModal(next.whileWaiting);
    return next.answer;
}

std::optional<std::string> ScriptedBackend::BrowseForFolder(Form&, const std::string&) {
    ++folderDialogs_;
    // With nothing queued the dialog returns no folder, as a cancel.
    FolderAnswer next;
    if (!folders_.empty()) {
        next = std::move(folders_.front());
        folders_.pop_front();
    }
    WaitModal(next.whileOpen);
    return next.folder;
}

double ScriptedBackend::TextWidthTwips(const Font&, const std::string& text) {
    // For example a 3-byte text is 21 pixels, times kTwipsPerPixel.
    return static_cast<double>(text.size()) * RecordingCanvas::kCharacterWidth * kTwipsPerPixel;
}

}  // namespace forms
