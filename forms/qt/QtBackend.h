#pragma once

#include <memory>
#include <optional>
#include <string>

#include "forms/Backend.h"
#include "forms/Picture.h"

namespace forms {

class FormWidget;
struct QtBackendState;

// The back end on Qt Widgets: one window for each form shown, drawn from the form's model.
// The program ends when its last form is hidden.
class QtBackend : public Backend {
public:
    // The QApplication must exist already; it must outlive the back end. The back end ends
    // the event loop itself, so it turns off Qt's quitting when the last window closes.
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // The pointer for controls with the hand cursor, its hot spot in picture pixels; an empty
    // picture brings back the system's pointing hand.
    void SetHandCursor(Picture picture, int hotX, int hotY);
    // The window of the form; null before the form is first shown.
    FormWidget* WidgetFor(const Form& form) const;

    int Run() override;
    void ShowForm(Form& form) override;
    void HideForm(Form& form) override;
    void FormDestroyed(Form& form) override;
    void FormChanged(Form& form, const Control* control) override;
    int MessageBox(Form* owner, const std::string& text, int style,
                   const std::string& title) override;
    std::optional<std::string> BrowseForFolder(Form& owner, const std::string& title) override;
    void Minimize(Form& form) override;
    void BeginMove(Form& form) override;
    double TextWidthTwips(const Font& font, const std::string& text) override;

private:
    std::unique_ptr<QtBackendState> state_;
};

}  // namespace forms
