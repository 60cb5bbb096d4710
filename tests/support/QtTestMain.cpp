#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <utility>

#include "TempFolder.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns about each window request it cannot carry out (raising a
// window, size hints); those warnings say nothing about the code under test.
void QuietOffscreenHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        defaultHandler(type, context, message);
    }
}

}  // namespace

// The Qt back end's tests need a QApplication. Without a display of their own choosing they
// run on the offscreen platform, which also serves the test listing at build time. What Qt
// and the libraries under it keep for the user (the file dialog's last state, caches) goes
// to folders of the run's own, removed at its end, never to the real user's.
int main(int argc, char** argv) {
    const TempFolder user;
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "run"}};
    for (const auto& [variable, name] : folders) {
        const std::string folder = user / name;
        if (mkdir(folder.c_str(), 0700) != 0) {
            return EXIT_FAILURE;
        }
        qputenv(variable, QByteArray::fromStdString(folder));
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    defaultHandler = qInstallMessageHandler(QuietOffscreenHandler);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
