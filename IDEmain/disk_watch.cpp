#include "IDEmain/disk_watch.h"

#include <QFileInfo>

namespace idemain {

DiskWatch::DiskWatch(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&settle_, &QTimer::timeout, this, &DiskWatch::Changed);
}

// Note: a file the system cannot watch (its watches used up, a file system
// without change reports) is left to the checks at activation and Save.
void DiskWatch::WatchExactly(const QStringList& files)
{
    const QStringList watched = watcher_.files();
    for (const QString& file : watched) {
        if (!files.contains(file))
            watcher_.removePath(file);
    }
    for (const QString& file : files) {
        if (!watched.contains(file) && QFileInfo::exists(file))
            watcher_.addPath(file);
    }
}

}  // namespace idemain
