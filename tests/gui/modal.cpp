/*
 * Polls with a timer until a modal dialog is active, then hands it to the action inside that
 * dialog's own event loop.
 */
#include "tests/gui/modal.h"

#include <QApplication>
#include <QTimer>

namespace guitest {

void WhenModal(std::function<void(QWidget* dialog)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Stopping first keeps the action from running twice if it spins an event loop.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

}  // namespace guitest
