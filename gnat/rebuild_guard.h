// Saved means rebuilt. GNAT records each source's time stamp in the ALI
// file of every unit that depends on it, rounded to 2 seconds, and takes a
// source whose stamp did not change as unchanged. A source written again
// within 2 seconds of the compilation that read it would so be taken as
// unchanged, and the old objects used. Before each tool run, the guard
// removes the ALI and object files that depend on a source changed since the
// previous run in the same directory began, too soon for its stamp to tell:
// the build tool then compiles those units again. Nothing but build products is
// touched.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gnat {

// Removes from dir (ending in "/") each "*.ali" file, and the ".o" file of
// the same name, that depends on a source whose modification time, in
// nanoseconds since the epoch, is at or after since and less than 3
// seconds after it. A source is looked for in dir, or, for a project's
// object folder, in the first of sourceDirs (each ending in "/") that
// holds it. Returns the names of the files removed.
std::vector<std::string> RemoveStaleProducts(const std::string& dir, std::int64_t since,
                                             const std::vector<std::string>& sourceDirs = {});

class RebuildGuard {
public:
    // To be called as a tool run is about to start in dir: removes the
    // products made stale since the previous run there began, and notes
    // this start. Returns the names of the files removed.
    std::vector<std::string> BeforeRun(const std::string& dir) { return BeforeRun(dir, {dir}, {}); }
    // The same for a run that leaves its products in productDirs, their
    // sources in sourceDirs (see RemoveStaleProducts), whose runs are told
    // apart by key (the folder they run in).
    std::vector<std::string> BeforeRun(const std::string& key, const std::vector<std::string>& productDirs,
                                       const std::vector<std::string>& sourceDirs);

private:
    std::map<std::string, std::int64_t> lastStart_;
};

// The time now, in nanoseconds since the epoch, as a run's start.
// Note: files are stamped from a coarser clock, so a source written in the
// first tick after a run began can show an earlier time and be missed; but
// no tool reads its sources that soon after it starts, so the run itself
// sees that text. A source written before the run began never shows a
// later time, so it does not make a product stale.
std::int64_t RunStartNow();

}  // namespace gnat
