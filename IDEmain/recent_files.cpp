#include "recent_files.h"

#include <algorithm>

namespace idemain {
namespace {

bool SameAsciiInsensitive(const std::string& a, const std::string& b)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

RecentFiles::RecentFiles(SameName sameName)
    : sameName_(sameName ? std::move(sameName) : SameName(SameAsciiInsensitive))
{
}

void RecentFiles::Load(const std::vector<std::string>& stored)
{
    entries_ = {};
    int n = 0;
    for (const std::string& name : stored) {
        if (!name.empty() && n < kSize)
            entries_[n++] = name;
    }
}

void RecentFiles::Add(const std::string& name)
{
    int k = 0;
    while (k < kSize - 1 && !entries_[k].empty() && !sameName_(entries_[k], name))
        ++k;
    for (int j = k; j >= 1; --j)
        entries_[j] = entries_[j - 1];
    entries_[0] = name;
}

std::string RecentFiles::Caption(int position) const
{
    return "&" + std::to_string(position + 1) + " " + EscapeAccessKeys(entries_[position]);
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
