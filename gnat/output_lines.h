// Lines of a tool's output held in one block of text, however many there
// are: the lines' bytes one after another and where each ends, so a million
// lines take the room of their text and one number each.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gnat {

class OutputLines {
public:
    OutputLines() = default;
    OutputLines(std::initializer_list<std::string_view> lines);

    // Makes room for textBytes bytes of line text, so that the lines added
    // after it are not copied as the block grows.
    void Reserve(std::size_t textBytes);
    void Append(std::string_view line);

    std::size_t size() const { return block_ ? block_->ends.size() : 0; }
    bool empty() const { return size() == 0; }
    // The text of line k (0-based, below size()), without its end; valid as
    // long as this list or a copy of it lives and is not appended to.
    std::string_view operator[](std::size_t k) const;
    // The index of the first of the longest lines; 0 for an empty list.
    std::size_t Longest() const;

    bool operator==(const OutputLines& other) const;

private:
    struct Block {
        std::string text;
        std::vector<std::size_t> ends;  // one past each line's last byte in text
    };
    // Note: a copy shares the block, which is copied only when one of the
    // sharers appends, so handing a long list from the run to the window
    // costs nothing.
    std::shared_ptr<Block> block_;

    Block& OwnBlock();
};

}  // namespace gnat
