#include "dialog_owner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void SetMainWindow(QWidget* window)
{
    MainWindow() = window;
}

QWidget* DialogOwner(QWidget* asker)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (asker)
        return asker->window();
    return MainWindow().data();
}

}  // namespace platform
