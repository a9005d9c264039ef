// A save written in place that was cut short (a crash, SIGKILL, a power
// cut) leaves the file partly new and partly old, its earlier contents
// whole in a backup beside it. Before the file is opened the user is told
// and may have them back; the backup is never removed unasked.
#pragma once

#include <QString>

namespace idemain {

// Asks about the newest backup left beside file: "A save of FILE was
// interrupted; its earlier contents are in BACKUP. Restore them?". Yes puts
// them back into the file and removes the backup (a failure says why and
// keeps it); No leaves both as they are, to be asked about at the next open.
void OfferInterruptedSave(const QString& file);

}  // namespace idemain
