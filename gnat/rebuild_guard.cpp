#include "gnat/rebuild_guard.h"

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

bool DependsOnSourceChangedIn(const std::string& dir, const std::string& aliText, std::int64_t since)
{
    for (const std::string& source : AliDependencies(aliText)) {
        std::int64_t time = 0;
        if (ModifiedTime(dir + source, time) && time >= since && time < since + kStampResolution)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> RemoveStaleProducts(const std::string& dir, std::int64_t since)
{
    std::vector<std::string> removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::filesystem::path& ali = entry.path();
        if (ali.extension() != ".ali" || !entry.is_regular_file(error))
            continue;
        if (!DependsOnSourceChangedIn(dir, ReadWholeFile(ali), since))
            continue;
        std::filesystem::path object = ali;
        object.replace_extension(".o");
        for (const std::filesystem::path& product : {ali, object}) {
            if (std::filesystem::remove(product, error))
                removed.push_back(product.string());
        }
    }
    return removed;
}

std::vector<std::string> RebuildGuard::BeforeRun(const std::string& dir)
{
    std::vector<std::string> removed;
    if (const auto previous = lastStart_.find(dir); previous != lastStart_.end())
        removed = RemoveStaleProducts(dir, previous->second);
    lastStart_[dir] = RunStartNow();
    return removed;
}

std::int64_t RunStartNow()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace gnat
