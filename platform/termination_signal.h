// SIGTERM, SIGINT and SIGHUP turned into a call on the GUI thread, so that a
// session logout, the closing of the terminal kestrix was started from, or a
// test asks the program to close as its user would: unsaved text is asked
// about and the error log is deleted.
#pragma once

#include <functional>

class QObject;

namespace platform {

// Installs the handlers; onSignal then runs in the event loop, once per
// signal received. The notifier lives as a child of parent.
void OnTerminationRequest(QObject* parent, std::function<void()> onSignal);

}  // namespace platform
