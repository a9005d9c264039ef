// The recent-files list: four full file names, position 0 the most recent,
// filled positions first.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace idemain {

class RecentFiles {
public:
    static constexpr int kSize = 4;

    // Names are compared with sameName; the default ignores the case of the
    // ASCII letters.
    using SameName = std::function<bool(const std::string&, const std::string&)>;
    explicit RecentFiles(SameName sameName = {});

    // Fills the list from stored values in their stored order, skipping the
    // empty ones, so the filled ones close up from position 0.
    void Load(const std::vector<std::string>& stored);

    // Puts name at position 0. A name already in the list (by sameName) moves
    // up and takes the new spelling; otherwise the last entry drops out when
    // the list is full.
    void Add(const std::string& name);

    const std::string& At(int position) const { return entries_[static_cast<std::size_t>(position)]; }
    // The menu caption of a filled position: "&" + (position + 1) + " " + name,
    // with every "&" of the name doubled so that it is shown, not taken as an
    // access key.
    std::string Caption(int position) const;

private:
    SameName sameName_;
    std::array<std::string, kSize> entries_;
};

// "&" doubled, so that a menu shows the text as it is.
std::string EscapeAccessKeys(const std::string& text);

}  // namespace idemain
