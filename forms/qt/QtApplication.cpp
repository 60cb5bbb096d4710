#include "forms/qt/QtApplication.h"

#include <QApplication>
#include <QFontDatabase>
#include <thread>

namespace forms {

struct QtApplication::Impl {
    Impl(int& argc, char** argv)
        : application(argc, argv), fonts([] { QFontDatabase::families(); }) {}
    QApplication application;
    // Reading the system's font configuration is the largest part of the first text's cost;
    // it is done on a thread of its own while the program starts, so that the first window
    // does not wait for all of it. The font database is safe to use from any thread.
    std::jthread fonts;
};

QtApplication::QtApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtApplication::~QtApplication() = default;

}  // namespace forms
