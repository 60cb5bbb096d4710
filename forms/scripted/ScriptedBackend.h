#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/scripted/RecordingCanvas.h"

namespace forms {

// A back end without a display, for tests: it answers message boxes and the folder dialog
// from queues and records what was shown and drawn.
class ScriptedBackend : public Backend {
public:
    struct ShownMessage {
        std::string text;
        int style = 0;
        std::string title;
        intptr_t owner = 0;
    };

    // Answers for the next message boxes; a box with no answer queued gets OK, or No when
    // it asks Yes or No.
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    // The folder that the next dialog confirms (an empty text: an item without a path), or
    // none for a cancel.
    void QueueFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    const std::vector<const Form*>& Shown() const { return shown_; }
    bool IsShown(const Form& form) const;
    int FolderDialogs() const { return folderDialogs_; }
    int Minimized() const { return minimized_; }
    int Moves() const { return moves_; }
    // What the form's window shows now, drawn anew after each change the form told of;
    // nothing for a form that is not shown.
    const std::vector<DrawCommand>& Drawing(const Form& form);

    // No event loop: the tests drive the forms themselves.
    int Run() override { return 0; }
    void ShowForm(Form& form) override;
    void HideForm(Form& form) override;
    void FormChanged(Form& form, const Control* control) override;
    int MessageBox(Form* owner, const std::string& text, int style,
                   const std::string& title) override;
    std::optional<std::string> BrowseForFolder(Form& owner, const std::string& title) override;
    void Minimize(Form&) override { ++minimized_; }
    void BeginMove(Form&) override { ++moves_; }
    // A fixed measure: 7 pixels for every character.
    double TextWidthTwips(const Font& font, const std::string& text) override;

private:
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> folders_;
    std::vector<ShownMessage> messages_;
    std::vector<const Form*> shown_;
    // The drawing of each shown form; none until asked for after a change.
    std::map<const Form*, std::optional<std::vector<DrawCommand>>> drawings_;
    int folderDialogs_ = 0;
    int minimized_ = 0;
    int moves_ = 0;
};

}  // namespace forms
