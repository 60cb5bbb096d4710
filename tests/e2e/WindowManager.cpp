// The smallest window manager that the minimize scenario needs on a bare X server, which has
// none: it maps and places windows as their programs ask, and iconifies a window whose
// program asks for it the ICCCM way (a WM_CHANGE_STATE message asking for IconicState) by
// unmapping it and marking its WM_STATE Iconic; a window mapped again is marked Normal. It
// prints "ready" once it manages the screen, and fails when another manager already does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace {

bool refused = false;

// A window may go away between a request and the answer to it: such errors are no failure.
// Only the refusal of the screen at the start is.
int NoteError(Display*, XErrorEvent* error) {
    refused = refused || error->error_code == BadAccess;
    return 0;
}

void SetState(Display* display, Window window, Atom wmState, long state) {
    const long value[2] = {state, None};
    XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value), 2);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(NoteError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (refused) {
        std::fputs("another window manager runs\n", stderr);
        return 1;
    }
    const Atom changeState = XInternAtom(display, "WM_CHANGE_STATE", False);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            SetState(display, event.xmaprequest.window, wmState, NormalState);
            XMapWindow(display, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{
                request.x,     request.y,     request.width, request.height, request.border_width,
                request.above, request.detail};
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask),
                             &changes);
        } else if (event.type == ClientMessage && event.xclient.message_type == changeState &&
                   event.xclient.data.l[0] == IconicState) {
            SetState(display, event.xclient.window, wmState, IconicState);
            XUnmapWindow(display, event.xclient.window);
        }
        XFlush(display);
    }
}
