#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace sorvane::test {

// Runs the step on the modal window as soon as it is up and has taken the focus.
inline void onceModal(std::function<void(QWidget& modal)> step)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal)
            return;
        poll->deleteLater();
        step(*modal);
    });
    poll->start(10);
}

} // namespace sorvane::test
