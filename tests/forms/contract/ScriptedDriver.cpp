/*
 * Answers the driver's questions for the scripted back end from its own records. A box answer is
 * queued with the back end together with a callback that rebuilds what was shown from the last
 * recorded message. Pointer queries go to the control under the point on the form. Colours come
 * from replaying the form's draw commands from the top down, and hosted controls have none. The
 * other queries read the form or its controls directly.
 */
#include "ScriptedDriver.h"

#include "ListItems.h"

namespace forms::test {

void ScriptedDriver::AnswerNextBox(BoxButton button,
                                   std::function<void(const SeenBox&)> whileWaiting) {
    // Any button other than Yes or No is answered as Ok.
    const int answer = button == BoxButton::Yes  ? kAnswerYes
                       : button == BoxButton::No ? kAnswerNo
                                                 : kAnswerOk;
    ui_.QueueAnswer(answer, [this, whileWaiting = std::move(whileWaiting)] {
        // The newest recorded message is taken as the box being answered.
        const ScriptedBackend::ShownMessage& shown = ui_.Messages().back();
        SeenBox seen{shown.title, shown.text, BoxIcon::None, {}, shown.owner};
        // Only the bits this mask leaves are compared with the four icon constants; any other
        // value leaves the icon None.
        switch (shown.style & 0x70) {
            case kCritical:
                seen.icon = BoxIcon::Critical;
                break;
            case kQuestion:
                seen.icon = BoxIcon::Question;
                break;
            case kExclamation:
                seen.icon = BoxIcon::Exclamation;
                break;
            case kInformation:
                seen.icon = BoxIcon::Information;
                break;
            default:
                break;
        }
        // A box that asks yes or no offers both buttons, Yes first; every other style offers Ok
        // alone.
        seen.buttons = AsksYesNo(shown.style) ? std::vector{BoxButton::Yes, BoxButton::No}
                                              : std::vector{BoxButton::Ok};
        if (whileWaiting) {
            whileWaiting(seen);
        }
    });
}

Cursor ScriptedDriver::CursorAt(Form& form, int x, int y) {
    const Control* control = form.ControlAt(x, y);
    return control ? control->MouseCursor() : Cursor::Arrow;
}

std::string ScriptedDriver::ToolTipAt(Form& form, int x, int y) {
    const Control* control = form.ControlAt(x, y);
    return control ? control->ToolTip() : std::string();
}

std::optional<Color> ScriptedDriver::ColorAt(Form& form, int x, int y) {
    const Control* control = form.ControlAt(x, y);
    // Hosted controls have no draw commands here, so no colour is reported over them.
    if (control && IsHosted(control->Kind())) {
        return std::nullopt;
    }
    const std::vector<DrawCommand>& drawing = ui_.Drawing(form);
    // Walks from the last command to the first, so the command drawn on top answers first.
    for (auto command = drawing.rbegin(); command != drawing.rend(); ++command) {
        if (const auto color = command->ColorAt(x, y)) {
            return color;
        }
        const bool covers =
            command->box.Contains(x, y) && (!command->clip || command->clip->Contains(x, y));
        // A text or push-button command that covers the point without giving it a colour hides
        // what lies below, so the search stops instead of reporting an underlying fill.
        if (covers && (command->kind == DrawCommand::Kind::Text ||
                       command->kind == DrawCommand::Kind::PushButton)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

WindowLook ScriptedDriver::Look(Form& form) {
    WindowLook look;
    look.shown = ui_.IsShown(form);
    look.minimized = ui_.IsMinimized(form);
    // A borderless form counts as Borderless even when it is also a tool window.
    look.kind = form.Borderless()   ? WindowKind::Borderless
                : form.ToolWindow() ? WindowKind::Tool
                                    : WindowKind::Normal;
    look.caption = form.Caption();
    look.hasIcon = !form.Icon().IsEmpty();
    look.clientWidth = form.ClientWidth();
    look.clientHeight = form.ClientHeight();
    look.centred = ui_.IsCentred(form);
    return look;
}

// Only list and combo boxes have items; any other control gives an empty list.
std::vector<std::string> ScriptedDriver::ShownItems(Control& control) {
    if (const auto* list = As<ListBox>(control)) {
        return ItemsOf(*list);
    }
    if (const auto* combo = As<ComboBox>(control)) {
        return ItemsOf(*combo);
    }
    return {};
}

}  // namespace forms::test
