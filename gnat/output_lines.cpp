/*
 * Keeps the lines as one string plus the running end offset of each, in a block that copies of the
 * list share. Append and Reserve go through OwnBlock, which first makes a missing block or
 * separates a shared one; the readers use block_ as it is.
 */
#include "gnat/output_lines.h"

namespace gnat {

OutputLines::OutputLines(std::initializer_list<std::string_view> lines)
{
    for (std::string_view line : lines)
        Append(line);
}

OutputLines::Block& OutputLines::OwnBlock()
{
    if (!block_)
        block_ = std::make_shared<Block>();
    else if (block_.use_count() > 1)
        block_ = std::make_shared<Block>(*block_);
    return *block_;
}

void OutputLines::Reserve(std::size_t textBytes) { OwnBlock().text.reserve(textBytes); }

void OutputLines::Append(std::string_view line)
{
    Block& block = OwnBlock();
    block.text.append(line);
    block.ends.push_back(block.text.size());
}

std::string_view OutputLines::operator[](std::size_t k) const
{
    const std::size_t start = k == 0 ? 0 : block_->ends[k - 1];
    return std::string_view(block_->text).substr(start, block_->ends[k] - start);
}

std::size_t OutputLines::Longest() const
{
    std::size_t longest = 0;
    std::size_t longestSize = 0;
    for (std::size_t k = 0; k < size(); ++k) {
        const std::size_t lineSize = block_->ends[k] - (k == 0 ? 0 : block_->ends[k - 1]);
        if (lineSize > longestSize) {
            longest = k;
            longestSize = lineSize;
        }
    }
    return longest;
}

bool OutputLines::operator==(const OutputLines& other) const
{
    // An empty list may have no block at all, so this case is settled before block_ is
    // dereferenced.
    if (empty() || other.empty())
        return empty() == other.empty();
    // The text alone would not do: {"ab", "c"} and {"a", "bc"} both hold "abc".
    return block_->ends == other.block_->ends && block_->text == other.block_->text;
}

}  // namespace gnat
