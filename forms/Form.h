#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Messages.h"
#include "forms/Picture.h"

namespace forms {

enum class WindowState { Normal = 0, Minimized = 1 };

// A window and its controls. The form routes mouse input itself: a control under the
// pointer (the top-most visible one) gets the event, else the form's own handlers run, so
// the same routing serves the real window and the tests.
class Form : public MessageTarget {
public:
    // The back end must outlive the form: the form tells it when it goes away.
    Form(Backend& backend, std::string name, int clientWidth, int clientHeight);
    ~Form() override;

    Backend& Ui() const { return backend_; }
    const std::string& Name() const { return name_; }
    // The window's handle: the system's, when the back end shows the form in a system window.
    intptr_t hWnd();

    // Design values.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    const Picture& BackgroundPicture() const { return background_; }
    void SetBackgroundPicture(Picture picture);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);
    // The font of the text boxes, lists and buttons.
    const forms::Font& Font() const { return font_; }
    void SetFont(forms::Font font);
    const Picture& Icon() const { return icon_; }
    void SetIcon(Picture icon);
    // No title bar and no frame.
    bool Borderless() const { return borderless_; }
    void SetBorderless(bool borderless);
    // A small caption bar with a close button only.
    bool ToolWindow() const { return toolWindow_; }
    void SetToolWindow(bool toolWindow);

    template <class T>
    T& Add(std::string name, Rect rect) {
        return Adopt(std::make_unique<T>(*this, std::move(name), -1, rect));
    }
    template <class T>
    T& Add(ControlArray<T>& array, int index, Rect rect) {
        T& control = Adopt(std::make_unique<T>(*this, array.Name(), index, rect));
        array.Add(control);
        return control;
    }
    // In creation order, which is also the drawing order: later controls lie on top.
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    // The top-most visible, enabled control under the point; null over the background.
    Control* ControlAt(int x, int y) const;

    // Runs the load handler once, unless the form is loaded already.
    void Load();
    // Loads the form when needed, then shows it.
    void Show();
    // Takes the window away; a later Load runs the load handler again.
    void Unload();
    bool IsLoaded() const { return loaded_; }
    void SetWindowState(WindowState state);

    // Input from the back end, in client coordinates.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int buttons, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    // Lets go of the control that a press went down on: it gets no more moves, and the
    // release clicks nothing. Handlers call it before the window moves with the mouse; the
    // back end calls it when another window takes the mouse.
    void ReleaseCapture() { captured_ = nullptr; }

    // The form's drawn text width in twips, in its own font.
    double TextWidth(const std::string& text) const;

    std::function<void()> onLoad;
    std::function<void(int button, int shift, int x, int y)> onMouseDown;
    std::function<void(int buttons, int shift, int x, int y)> onMouseMove;

    void ControlChanged(Control& control);
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    // Sets a property of the form itself; a new value is told to the back end while shown.
    template <class T>
    void SetOwn(T& property, T value) {
        if (!(property == value)) {
            property = std::move(value);
            FormChanged();
        }
    }
    void FormChanged();

    template <class T>
    T& Adopt(std::unique_ptr<T> control) {
        T& added = *control;
        controls_.push_back(std::move(control));
        return added;
    }

    Backend& backend_;
    std::string name_;
    int width_;
    int height_;
    std::string caption_;
    Picture background_;
    Color backColor_{224, 224, 224};
    forms::Font font_;
    Picture icon_;
    bool borderless_ = false;
    bool toolWindow_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    // The control that a press went down on; it gets the moves and, when the button comes
    // up over it, the click.
    Control* captured_ = nullptr;
};

}  // namespace forms
