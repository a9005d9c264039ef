/*
 * Deletes ALI and object files whose sources changed just after the previous run began, so that
 * the next run makes them again. BeforeRun looks up the previous start under its key, passes it to
 * RemoveStaleProducts for each product folder, then stores the new start. For every ALI file
 * there, the sources it names are looked up and their modification times compared with that start.
 * All times are nanoseconds since the epoch in 64 bits.
 */
#include "gnat/rebuild_guard.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>

#include "gnat/ali_dependencies.h"

namespace gnat {
namespace {

// Past this, a changed source's rounded stamp differs from the one recorded.
constexpr std::int64_t kStampResolution = 3'000'000'000;

bool ModifiedTime(const std::string& path, std::int64_t& time)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    time = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return true;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The modification time of source in the first of dirs that holds it.
bool SourceTime(const std::vector<std::string>& dirs, const std::string& source, std::int64_t& time)
{
    // The search stops at the first folder that has the file, and time keeps that folder's value.
    // The names are simply joined, which is why each folder must end in "/".
    return std::any_of(dirs.begin(), dirs.end(), [&](const std::string& dir) { return ModifiedTime(dir + source, time); });
}

bool DependsOnSourceChangedIn(const std::vector<std::string>& dirs, const std::string& aliText, std::int64_t since)
{
    for (const std::string& source : AliDependencies(aliText)) {
        std::int64_t time = 0;
        // With since at 10 s, a source changed at 10 s or 12.9 s counts, and one at 13 s does not.
        // A source found in none of the folders is passed over.
        if (SourceTime(dirs, source, time) && time >= since && time < since + kStampResolution)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> RemoveStaleProducts(const std::string& dir, std::int64_t since,
                                             const std::vector<std::string>& sourceDirs)
{
    const std::vector<std::string> lookIn = sourceDirs.empty() ? std::vector<std::string>{dir} : sourceDirs;
    std::vector<std::string> removed;
    std::error_code error;
    // A folder that cannot be opened, such as one not made yet, gives no entries and so an empty
    // result.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::filesystem::path& ali = entry.path();
        if (ali.extension() != ".ali" || !entry.is_regular_file(error))
            continue;
        if (!DependsOnSourceChangedIn(lookIn, ReadWholeFile(ali), since))
            continue;
        std::filesystem::path object = ali;
        object.replace_extension(".o");
        for (const std::filesystem::path& product : {ali, object}) {
            // remove returns false when the file does not exist, so an ALI file without an object
            // adds only its own name.
            if (std::filesystem::remove(product, error))
                removed.push_back(product.string());
        }
    }
    return removed;
}

std::vector<std::string> RebuildGuard::BeforeRun(const std::string& key, const std::vector<std::string>& productDirs,
                                               const std::vector<std::string>& sourceDirs)
{
    std::vector<std::string> removed;
    // The first run under a key has no earlier start to compare with, so it removes nothing and
    // only notes its start.
    if (const auto previous = lastStart_.find(key); previous != lastStart_.end()) {
        for (const std::string& dir : productDirs) {
            const std::vector<std::string> gone = RemoveStaleProducts(dir, previous->second, sourceDirs);
            removed.insert(removed.end(), gone.begin(), gone.end());
        }
    }
    // Stored only after the loop, which still needs the earlier start held in this same entry.
    lastStart_[key] = RunStartNow();
    return removed;
}

std::int64_t RunStartNow()
{
    // The real-time clock counts from the same epoch as file modification times, so the two can be
    // compared directly.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace gnat
