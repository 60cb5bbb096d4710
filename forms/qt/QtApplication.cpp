#include "forms/qt/QtApplication.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <thread>

namespace forms {

struct QtApplication::Impl {
    Impl(int& argc, char** argv)
        : configuration([] { FcInit(); }),
          application(argc, argv),
          fonts([] { QFontDatabase::families(); }) {}
    // The first text waits for the system's font configuration and Qt's font database, the
    // largest part of its cost. Both are read on threads of their own while the program starts:
    // fontconfig's files from before the application exists (Qt then finds them read), the
    // database as soon as the application can make it. Both are safe to use from any thread.
    std::jthread configuration;
    QApplication application;
    std::jthread fonts;
};

QtApplication::QtApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtApplication::~QtApplication() = default;

}  // namespace forms
