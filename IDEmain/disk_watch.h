// Watching the files of the open editors, and no others, for the changes
// other programs make to them (inotify on Linux).
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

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
    // A watched file was written, replaced or deleted, and nothing more has
    // happened to the watched files for kSettleMs.
    void Changed();

private:
    // Note: a program that replaces a file by deleting it and writing a new
    // one (as git does) reports a deletion first; the file is there again
    // by the time it is looked at.
    static constexpr int kSettleMs = 200;

    QFileSystemWatcher watcher_;
    QTimer settle_;
};

}  // namespace idemain
