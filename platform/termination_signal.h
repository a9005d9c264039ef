// SIGTERM and SIGINT turned into a call on the GUI thread, so that a session
// logout or a test can ask the program to close as its user would.
#pragma once

#include <functional>

class QObject;

namespace platform {

// Installs the handlers; onSignal then runs in the event loop, once per
// signal received. The notifier lives as a child of parent.
void OnTerminationRequest(QObject* parent, std::function<void()> onSignal);

}  // namespace platform
