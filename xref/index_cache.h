// The index of a program's ALI files, kept between lookups and read again
// only when they changed on disk.
#pragma once

#include "xref/ali_folders.h"
#include "xref/xref_index.h"

namespace xref {

class IndexCache {
public:
    // The index of the ALI files of search.aliDirs, read when the search
    // differs from the last one or an ALI file changed, came or went since.
    const Index& For(const AliSearch& search);

private:
    AliSearch search_;
    AliSnapshot snapshot_;
    Index index_;
    bool read_ = false;
};

}  // namespace xref
