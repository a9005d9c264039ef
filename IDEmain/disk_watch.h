// Watching the files of the open editors, and no others, for the changes
// other programs make to them (inotify on Linux).
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

namespace idemain {

class DiskWatch : public QObject {
    Q_OBJECT

public:
    explicit DiskWatch(QObject* parent = nullptr);

    // Watches exactly those of files that exist: the others watched before
    // are dropped, and a file the watcher let go of when it was deleted or
    // replaced by a rename is watched again once it is there.
    void WatchExactly(const QStringList& files);
    QStringList Watched() const { return watcher_.files(); }

signals:
    // A watched file was written, replaced or deleted.
    void Changed();

private:
    QFileSystemWatcher watcher_;
};

}  // namespace idemain
