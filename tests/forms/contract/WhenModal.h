#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

namespace forms::test {

// Acts on the next modal dialog of the type once it is up.
template <class Dialog>
void WhenModal(QObject* context, std::function<void(Dialog&)> act) {
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start(10);
}

}  // namespace forms::test
