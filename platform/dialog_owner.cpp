#include "platform/dialog_owner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// Activates owner once the closing dialog is gone, unless another modal
// dialog stands over it by then.
void GiveFocusBack(QWidget* owner)
{
    QTimer::singleShot(0, owner, [owner] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!owner->isVisible() || (modal && modal != owner))
            return;
        owner->activateWindow();
        if (QWidget* focus = owner->focusWidget())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    });
}

// A modal dialog, or a window of the program's own over the main window
// (the help window, a find dialog); not a menu or a tool tip, which Qt
// gives the focus back from itself.
bool HandsFocusBack(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (widget.isModal() || type == Qt::Window || type == Qt::Dialog);
}

class ModalFocusKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (HandsFocusBack(*widget)) {
                QWidget* owner = widget->parentWidget() ? widget->parentWidget()->window() : MainWindow().data();
                if (owner && owner != widget)
                    GiveFocusBack(owner);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void SetMainWindow(QWidget* window)
{
    MainWindow() = window;
    static ModalFocusKeeper* keeper = nullptr;
    if (!keeper) {
        keeper = new ModalFocusKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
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
