/*
 * Keeps one index with the search and snapshot it was read for, and reads anew when either
 * differs. The worker thread fills a holder shared with the finished handler, which runs on this
 * object's thread and alone moves the result into the members, so they need no lock.
 */
#include "IDEmain/xref_reader.h"

#include <QThread>

#include "xref/ali_load.h"

namespace idemain {

XrefReader::XrefReader(QObject* parent) : QObject(parent) {}

XrefReader::~XrefReader()
{
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

const xref::Index* XrefReader::IndexFor(const xref::AliSearch& search)
{
    xref::AliSnapshot snapshot = xref::TakeAliSnapshot(search.aliDirs);
    if (index_ && search == search_ && snapshot == snapshot_)
        return index_.get();
    if (!thread_)
        StartReading(search, std::move(snapshot));
    // A request made during a read is not queued: the caller has to ask again after Ready.
    return nullptr;
}

void XrefReader::StartReading(const xref::AliSearch& search, xref::AliSnapshot snapshot)
{
    auto read = std::make_shared<std::unique_ptr<xref::Index>>();
    thread_ = QThread::create([read, search, paths = xref::SnapshotPaths(snapshot)] {
        // A file that cannot be read has nothing to tell; the others do.
        // Without the memory for them all, nothing is known.
        std::vector<std::string> unreadable;
        // Running out of memory leaves an empty index, not a null one, so IndexFor returns it
        // instead of starting the same read again.
        try {
            *read = std::make_unique<xref::Index>(xref::LoadIndex(paths, search.sourceDirs, unreadable));
        } catch (const std::bad_alloc&) {
            *read = std::make_unique<xref::Index>();
        }
    });
    connect(thread_, &QThread::finished, this, [this, read, search, snapshot = std::move(snapshot)]() mutable {
        thread_->deleteLater();
        thread_ = nullptr;
        index_ = std::move(*read);
        search_ = search;
        snapshot_ = std::move(snapshot);
        emit Ready();
    });
    thread_->start();
}

}  // namespace idemain
