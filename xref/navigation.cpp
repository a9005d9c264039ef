/*
 * Answers lookups at a caret and formats the results as text. Navigate goes from path to file,
 * from place to entity, and from the entity's facts to a target, a list of references or a status.
 * WordAt finds the name in the line's text alone, without the index, while ReferenceLines turns
 * references into list lines and reads their sources from disk. Columns start at 1 and follow one
 * TAB rule in OffsetOfColumn and GnatColumn; the two must stay in step, or a caret would be
 * matched to the wrong character.
 */
#include "xref/navigation.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "xref/entity_name.h"
#include "xref/reference_kind.h"

namespace xref {
namespace {

std::string Quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so a bytewise walk over a name
// cannot stop inside a character.
bool InName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The byte offset of the character at a GNAT column, line.size() when the
// line ends before it.
std::size_t OffsetOfColumn(std::string_view line, std::uint32_t column)
{
    std::uint32_t at = 1;
    std::size_t offset = 0;
    while (offset < line.size()) {
        const char c = line[offset];
        // A TAB at column 1 or at column 8 leads to 9, and one at 9 leads to 17. A column that
        // falls within the TAB's span yields the offset of the TAB itself.
        const std::uint32_t next = c == '\t' ? (at + 7) / 8 * 8 + 1 : at + 1;
        if (column < next)
            return offset;
        at = next;
        // The continuation bytes of a UTF-8 character take no column.
        do
            ++offset;
        while (offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80);
    }
    return line.size();
}

// The name that the character at column is part of; "" when none.
std::string WordAround(std::string_view line, std::uint32_t column)
{
    const std::size_t at = OffsetOfColumn(line, column);
    // A caret at the end of the line has no character under it; WordAt then retries one column to
    // the left.
    if (at >= line.size())
        return {};
    if (line[at] == '"') {
        // An operator symbol: the quote at the caret opens or closes it.
        const std::size_t close = line.find('"', at + 1);
        // At offset 0 there is nothing to the left, and at - 1 would wrap round to the largest
        // size.
        const std::size_t open = at == 0 ? std::string_view::npos : line.rfind('"', at - 1);
        // A distance of 2 to 4 between the quotes leaves one to three characters inside, enough
        // for "+" or "abs"; longer string literals give no name.
        if (close != std::string_view::npos && close > at + 1 && close - at <= 4)
            return std::string(line.substr(at, close - at + 1));
        if (open != std::string_view::npos && at > open + 1 && at - open <= 4)
            return std::string(line.substr(open, at - open + 1));
        return {};
    }
    if (!InName(line[at]))
        return {};
    std::size_t first = at;
    while (first > 0 && InName(line[first - 1]))
        --first;
    std::size_t end = at;
    while (end < line.size() && InName(line[end]))
        ++end;
    return std::string(line.substr(first, end - first));
}

}  // namespace

Answer Navigate(const Index& index, Goal goal, std::string_view path, std::uint32_t line, std::uint32_t column,
                std::string_view word)
{
    Answer answer;
    const auto file = index.FindFile(path);
    if (!file) {
        answer.status = NoCrossReferencesFor(std::filesystem::path(path).filename().string());
        return answer;
    }
    // The caret may stand just after the name, at the end of a word.
    auto entity = index.EntityAt({*file, line, column});
    // The exact column wins, so the name to the left is tried only when no entity is at the caret.
    // The test on column keeps the lookup from reaching column 0.
    if (!entity && column > 1)
        entity = index.EntityAt({*file, line, column - 1});
    if (!entity) {
        // The word only serves this message; it plays no part in the lookup.
        answer.status = word.empty() ? "No name at the cursor" : "No declaration known for " + Quoted(word);
        return answer;
    }
    const EntityFacts facts = index.Facts(*entity);
    // An operator's name already carries quotes. They are taken off before Quoted adds its own, so
    // "+" is not shown with doubled quotes.
    const std::string name =
        Quoted(DisplayName(facts.name.starts_with('"') ? facts.name.substr(1, facts.name.size() - 2) : facts.name));
    switch (goal) {
    case Goal::Declaration: answer.target = facts.declaration; break;
    case Goal::Body:
        answer.target = facts.body.value_or(facts.declaration);
        if (!facts.body)
            answer.status = "No body known for " + name + ": its declaration is shown";
        break;
    case Goal::References:
        answer.references.assign(facts.references.begin(), facts.references.end());
        if (answer.references.empty())
            answer.status = "No references known for " + name;
        break;
    }
    return answer;
}

std::string NoCrossReferencesFor(std::string_view fileName)
{
    return "No cross-references for " + std::string(fileName) + ": build it first (F9)";
}

std::string MissingSourceFor(std::string_view path)
{
    return std::string(path) + " is no longer there: build again to refresh";
}

std::string WordAt(std::string_view line, std::uint32_t column)
{
    std::string word = WordAround(line, column);
    // For a line "Foo" and column 4 the first try is past the end, and column 3 then finds Foo.
    // This is the same step back that Navigate makes.
    if (word.empty() && column > 1)
        word = WordAround(line, column - 1);
    return word;
}

std::string ReferenceLine(std::string_view path, const Reference& reference, std::string_view sourceLine)
{
    const std::size_t text = sourceLine.find_first_not_of(" \t");
    std::string shown = std::string(path) + ':' + std::to_string(reference.place.line) + ':' +
                        std::to_string(reference.place.column) + ": " + std::string(KindWords(reference.kind));
    // A blank or empty source line adds nothing, not even the two separating spaces.
    if (text != std::string_view::npos)
        shown += "  " + std::string(sourceLine.substr(text));
    return shown;
}

}  // namespace xref

namespace xref {

std::uint32_t GnatColumn(std::u16string_view before)
{
    std::uint32_t column = 1;
    for (const char16_t unit : before) {
        // Its first half has already counted the column, so a surrogate pair moves the column by
        // one in total.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            continue;  // the second half of a character beyond U+FFFF
        // A TAB followed by "ab" takes the column from 1 to 9, then 10 and 11.
        column = unit == u'\t' ? (column + 7) / 8 * 8 + 1 : column + 1;
    }
    return column;
}

std::vector<std::string> ReferenceLines(const Index& index, const std::vector<Reference>& references)
{
    std::map<FileId, std::vector<std::string>> sources;
    std::vector<std::string> shown;
    for (const Reference& reference : references) {
        auto [source, added] = sources.try_emplace(reference.place.file);
        // Only the first reference to a file opens it. If that fails, the empty list stays in the
        // map, so later references neither retry nor find text.
        if (added) {
            std::ifstream in(index.FilePath(reference.place.file), std::ios::binary);
            // Binary mode can leave the CR of a CR LF ending in the line, so it is cut off here.
            for (std::string line; std::getline(in, line);)
                source->second.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        }
        const std::vector<std::string>& lines = source->second;
        const std::size_t line = reference.place.line;
        shown.push_back(ReferenceLine(index.FilePath(reference.place.file), reference,
                                      line >= 1 && line <= lines.size() ? std::string_view(lines[line - 1]) : ""));
    }
    return shown;
}

}  // namespace xref
