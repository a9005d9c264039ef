#include "IDEmain/recent_files.h"

#include <algorithm>

namespace idemain {
namespace {

bool SameAsciiInsensitive(const std::string& a, const std::string& b)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace

RecentFiles::RecentFiles(SameName sameName)
    : sameName_(sameName ? std::move(sameName) : SameName(SameAsciiInsensitive))
{
}

void RecentFiles::Load(const std::vector<std::string>& stored)
{
    entries_ = {};
    std::size_t n = 0;
    for (const std::string& name : stored) {
        if (!name.empty() && n < entries_.size())
            entries_[n++] = name;
    }
}

void RecentFiles::Add(const std::string& name)
{
    std::size_t k = 0;
    while (k + 1 < entries_.size() && !entries_[k].empty() && !sameName_(entries_[k], name))
        ++k;
    for (std::size_t j = k; j >= 1; --j)
        entries_[j] = entries_[j - 1];
    entries_[0] = name;
}

std::string RecentFiles::Caption(int position) const
{
    return "&" + std::to_string(position + 1) + " " + EscapeAccessKeys(At(position));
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
