/*
 * Keeps a short list of file names without repeats, judged by the file reached rather than the
 * spelling. Load and Add both rely on SameFile, which may ask the file system, and Caption turns
 * an entry into menu text.
 */
#include "IDEmain/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace idemain {
namespace {

std::filesystem::path Resolved(const std::string& name)
{
    std::error_code error;
    // With error given, a missing file leads to the fallback below instead of an exception.
    std::filesystem::path resolved = std::filesystem::canonical(name, error);
    return error ? std::filesystem::path(name).lexically_normal() : resolved;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) { return a == b || Resolved(a) == Resolved(b); }

void RecentFiles::Load(const std::vector<std::string>& stored)
{
    entries_ = {};
    std::size_t n = 0;
    for (const std::string& name : stored) {
        if (!name.empty() && n < entries_.size() && !Lists(name))
            entries_[n++] = name;
    }
}

bool RecentFiles::Lists(const std::string& name) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::string& entry) { return !entry.empty() && SameFile(entry, name); });
}

void RecentFiles::Add(const std::string& name)
{
    std::size_t k = 0;
    // Stops at the match, the first empty slot or the last index. With A B C D, adding C stops at
    // 2 and gives C A B D; adding E stops at 3 and D drops out.
    while (k + 1 < entries_.size() && !entries_[k].empty() && !SameFile(entries_[k], name))
        ++k;
    for (std::size_t j = k; j >= 1; --j)
        entries_[j] = entries_[j - 1];
    entries_[0] = name;
}

std::string RecentFiles::Caption(int position, int firstNumber) const
{
    return "&" + std::to_string(position + firstNumber) + " " + EscapeAccessKeys(At(position));
}

std::string EscapeAccessKeys(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    return escaped;
}

}  // namespace idemain
