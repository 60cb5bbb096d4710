#pragma once

#include <memory>

namespace forms {

// The Qt application object, without Qt in this header: the program's main creates it first,
// before the QtBackend, and keeps it until the end.
class QtApplication {
public:
    // The arguments stay in use while the application lives; Qt takes out its own options.
    QtApplication(int& argc, char** argv);
    ~QtApplication();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace forms
