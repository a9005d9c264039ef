#include "xref/index_cache.h"

#include "xref/ali_load.h"

namespace xref {

const Index& IndexCache::For(const AliSearch& search)
{
    AliSnapshot snapshot = TakeAliSnapshot(search.aliDirs);
    if (!read_ || search != search_ || snapshot != snapshot_) {
        // A file that cannot be read has nothing to tell; the others do.
        std::vector<std::string> unreadable;
        index_ = LoadIndex(SnapshotPaths(snapshot), search.sourceDirs, unreadable);
        search_ = search;
        snapshot_ = std::move(snapshot);
        read_ = true;
    }
    return index_;
}

}  // namespace xref
