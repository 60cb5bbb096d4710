#include "forms/qt/QtApplication.h"

#include <QApplication>

namespace forms {

struct QtApplication::Impl {
    Impl(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;
};

QtApplication::QtApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtApplication::~QtApplication() = default;

}  // namespace forms
