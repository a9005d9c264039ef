/*
 * Pushes a wait cursor on Qt's override stack, then pops it, so scopes can nest.
 */
#include "platform/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace platform {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace platform
