#pragma once
// Acting on a modal window that a command is about to open: the command blocks in the
// window's event loop, so the test's hands are set up beforehand.

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

// Runs `azione` on the next modal window of type T, when it shows.
template <typename T>
void quandoAppare(std::function<void(T&)> azione)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            azione(*w);
        }
    });
    timer->start();
}
