#include <gtest/gtest.h>

#include <QApplication>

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
// run on the offscreen platform, which also serves the test listing at build time.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    defaultHandler = qInstallMessageHandler(QuietOffscreenHandler);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
