// Acting on a modal dialog from a test: the action runs once the dialog is
// the active modal widget, inside its own event loop.
#pragma once

#include <functional>

class QWidget;

namespace guitest {

// Runs action(dialog) as soon as a modal dialog shows; the action must close it.
void WhenModal(std::function<void(QWidget* dialog)> action);

}  // namespace guitest
