#include "forms/scripted/ScriptedBackend.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/FormPainter.h"

namespace forms {

bool ScriptedBackend::IsShown(const Form& form) const {
    return std::find(shown_.begin(), shown_.end(), &form) != shown_.end();
}

void ScriptedBackend::ShowForm(Form& form) {
    if (!IsShown(form)) {
        shown_.push_back(&form);
    }
    drawings_[&form].reset();
}

void ScriptedBackend::HideForm(Form& form) {
    std::erase(shown_, &form);
    drawings_.erase(&form);
}

void ScriptedBackend::FormChanged(Form& form, const Control*) {
    if (IsShown(form)) {
        drawings_[&form].reset();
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
        PaintForm(form, canvas, {0, 0, form.ClientWidth(), form.ClientHeight()});
        found->second = canvas.Commands();
    }
    return *found->second;
}

int ScriptedBackend::MessageBox(Form* owner, const std::string& text, int style,
                                const std::string& title) {
    messages_.push_back({text, style, title, owner ? owner->hWnd() : 0});
    if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    return AnswerFor(style, false);
}

std::optional<std::string> ScriptedBackend::BrowseForFolder(Form&, const std::string&) {
    ++folderDialogs_;
    if (folders_.empty()) {
        return std::nullopt;
    }
    auto folder = folders_.front();
    folders_.pop_front();
    return folder;
}

double ScriptedBackend::TextWidthTwips(const Font&, const std::string& text) {
    return static_cast<double>(text.size()) * 7 * kTwipsPerPixel;
}

}  // namespace forms
