// The recent-files list: four full file names, position 0 the most recent,
// filled positions first.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace idemain {

class RecentFiles {
public:
    static constexpr int kSize = 4;

    // Fills the list from stored values in their stored order, skipping the
    // empty ones and those naming a file listed already (by SameFile), so
    // the others close up from position 0.
    void Load(const std::vector<std::string>& stored);

    // Puts name at position 0. A name already in the list (by SameFile)
    // moves up and takes the new spelling; otherwise the last entry drops
    // out when the list is full.
    void Add(const std::string& name);

    const std::string& At(int position) const { return entries_[static_cast<std::size_t>(position)]; }
    // The menu caption of a filled position: "&" + (position + firstNumber)
    // + " " + name, with every "&" of the name doubled so that it is shown,
    // not taken as an access key.
    std::string Caption(int position, int firstNumber = 1) const;

private:
    bool Lists(const std::string& name) const;

    std::array<std::string, kSize> entries_;
};

// True when the full names a and b name the same file: they are equal once
// "." and ".." are resolved and every symbolic link is followed. A name
// that cannot be resolved so (its file is missing) counts by its lexically
// normal form. Letter case always matters, as it does to the file system.
bool SameFile(const std::string& a, const std::string& b);

// "&" doubled, so that a menu shows the text as it is.
std::string EscapeAccessKeys(const std::string& text);

}  // namespace idemain
