#include "xref/ali_reader.h"

#include <charconv>

namespace xref {
namespace {

// GNAT breaks its X lines near 80 columns; a line far longer is not one it
// wrote, and holding its fields could take many times its size.
constexpr std::size_t kMaxLineBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxInstanceDepth = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
}

// On return text starts just past its first word (up to a blank).
std::string_view TakeWord(std::string_view& text)
{
    SkipBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// On entry text starts at a decimal number; on success value holds it (at
// least 1, below 2^32) and text starts just past it.
bool TakeNumber(std::string_view& text, std::uint32_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value == 0)
        return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

// A kind letter: any visible character but a digit and the marks that
// separate fields.
bool TakeKind(std::string_view& text, char& kind)
{
    if (text.empty())
        return false;
    const char c = text.front();
    if (c <= ' ' || c > '~' || IsDigit(c) || std::string_view("|[]{}()").find(c) != std::string_view::npos)
        return false;
    kind = c;
    text.remove_prefix(1);
    return true;
}

class Reader {
public:
    explicit Reader(AliFile& ali) : ali_(ali) {}

    void ReadLine(std::string_view line);

private:
    bool KnownFile(std::uint32_t file) const { return file >= 1 && file <= ali_.sources.size(); }
    bool TakeFileAndLine(std::string_view& text, std::uint32_t& file, std::uint32_t& line) const;
    bool TakeInstances(std::string_view& text, std::uint32_t file, std::vector<AliInstance>& chain) const;
    bool TakeReference(std::string_view token, AliReference& ref);
    bool TakeLinkTarget(std::string_view& text, char close, AliLink& link) const;
    bool TakeEntityFields(std::string_view& text, AliEntity& entity) const;
    void SkipLongLine(char first);
    void ReadSource(std::string_view fields);
    void StartSection(std::string_view fields);
    void ReadEntity(std::string_view line);
    void ReadReferences(std::string_view refs);

    AliFile& ali_;
    bool inSections_ = false;
    std::uint32_t sectionFile_ = 0;  // 0: the section names no source
    bool hasEntity_ = false;         // the last entity takes continuation lines
    std::uint32_t currentFile_ = 0;  // 0: unknown after a damaged ref
    bool lineDamaged_ = false;
};

// On entry text starts at "[file|]line"; the file is file unless named.
bool Reader::TakeFileAndLine(std::string_view& text, std::uint32_t& file, std::uint32_t& line) const
{
    if (!TakeNumber(text, line))
        return false;
    if (Take(text, '|')) {
        file = line;
        if (!TakeNumber(text, line))
            return false;
    }
    return KnownFile(file);
}

// On entry text starts at an instance chain "[[file|]line[...]]", or at
// anything else, which is an empty chain; file is the file of the place the
// chain follows. On success text starts just past the chain.
bool Reader::TakeInstances(std::string_view& text, std::uint32_t file, std::vector<AliInstance>& chain) const
{
    std::size_t depth = 0;
    while (Take(text, '[')) {
        AliInstance level{file, 0};
        if (++depth > kMaxInstanceDepth || !TakeFileAndLine(text, level.file, level.line))
            return false;
        chain.push_back(level);
        file = level.file;
    }
    for (; depth > 0; --depth)
        if (!Take(text, ']'))
            return false;
    return true;
}

// Reads one ref, a whole token; on success the current file becomes its own.
bool Reader::TakeReference(std::string_view token, AliReference& ref)
{
    ref.place.file = currentFile_;
    if (!TakeFileAndLine(token, ref.place.file, ref.place.line) || !TakeKind(token, ref.kind))
        return false;
    // An imported or exported entity: its language and external name.
    if (Take(token, '<')) {
        const std::size_t close = token.find('>');
        if (close == std::string_view::npos)
            return false;
        token.remove_prefix(close + 1);
    }
    if (!TakeNumber(token, ref.place.column) || !TakeInstances(token, ref.place.file, ref.instances) || !token.empty())
        return false;
    currentFile_ = ref.place.file;
    return true;
}

// On entry text starts just past a link's opening bracket; on success just
// past its closing one.
bool Reader::TakeLinkTarget(std::string_view& text, char close, AliLink& link) const
{
    if (!text.empty() && IsDigit(text.front())) {
        if (!TakeFileAndLine(text, link.place.file, link.place.line) || !TakeKind(text, link.kind) ||
            !TakeNumber(text, link.place.column) || !TakeInstances(text, link.place.file, link.instances))
            return false;
    } else {
        const std::size_t end = text.find(close);
        if (end == 0 || end == std::string_view::npos)
            return false;
        link.place.file = 0;
        link.standard = text.substr(0, end);
        text.remove_prefix(end);
    }
    return Take(text, close);
}

// On entry text starts just past the entity's name; on success it is empty
// or starts at the blank before the refs.
bool Reader::TakeEntityFields(std::string_view& text, AliEntity& entity) const
{
    const std::uint32_t file = entity.declaration.file;
    while (!text.empty() && text.front() != ' ') {
        bool read = false;
        if (Take(text, '=')) {
            AliPlace renamed{file, 0, 0};
            read = TakeFileAndLine(text, renamed.file, renamed.line) && Take(text, ':') &&
                   TakeNumber(text, renamed.column);
            if (read)
                entity.renames = renamed;
        } else if (text.front() == '[') {
            read = TakeInstances(text, file, entity.instanceOf);
        } else if (text.front() == '{' || text.front() == '<' || text.front() == '(') {
            AliLink link;
            link.bracket = text.front();
            link.place.file = file;
            text.remove_prefix(1);
            read = TakeLinkTarget(text, link.bracket == '{' ? '}' : link.bracket == '<' ? '>' : ')', link);
            if (read)
                entity.links.push_back(std::move(link));
        }
        if (!read)
            return false;
    }
    return true;
}

// The name ends at a blank or at the mark of the next field; a wide
// character in brackets ["03C0"] is part of it.
bool EndsName(char c)
{
    return static_cast<unsigned char>(c) < ' ' || c == ' ' || c == '\x7f' ||
           std::string_view("=[{<(").find(c) != std::string_view::npos;
}

bool TakeName(std::string_view& text, std::string& name)
{
    std::size_t end = 0;
    if (text.starts_with('"') || text.starts_with('\'')) {
        // An operator symbol "+", or a character literal 'a' (''' too).
        end = text.find(text.front(), text.front() == '"' ? 1 : 2);
        if (end == std::string_view::npos || end == 1)
            return false;
        ++end;
    } else {
        while (end < text.size()) {
            if (text.substr(end).starts_with("[\"")) {
                const std::size_t close = text.find("\"]", end + 2);
                if (close == std::string_view::npos)
                    return false;
                end = close + 2;
            } else if (EndsName(text[end])) {
                break;
            } else {
                ++end;
            }
        }
        if (end == 0)
            return false;
    }
    name.assign(text.substr(0, end));
    text.remove_prefix(end);
    return true;
}

bool TakeEntityHeader(std::string_view& text, AliEntity& entity)
{
    if (!TakeNumber(text, entity.declaration.line) || !TakeKind(text, entity.kind) ||
        !TakeNumber(text, entity.declaration.column) || text.empty())
        return false;
    entity.level = text.front();
    text.remove_prefix(1);
    return (entity.level == '*' || entity.level == '+' || entity.level == ' ') && TakeName(text, entity.name);
}

bool TakeSourceFields(std::string_view fields, AliSource& source)
{
    SkipBlanks(fields);
    if (Take(fields, '"')) {
        // A name with blanks is quoted, a quote in it doubled.
        for (;;) {
            const std::size_t quote = fields.find('"');
            if (quote == std::string_view::npos)
                return false;
            source.name.append(fields.substr(0, quote));
            fields.remove_prefix(quote + 1);
            if (!Take(fields, '"'))
                break;
            source.name.push_back('"');
        }
    } else {
        source.name = TakeWord(fields);
    }
    source.stamp = TakeWord(fields);
    TakeWord(fields);  // the checksum
    source.unit = TakeWord(fields);
    const bool stampRead =
        source.stamp.size() == 14 && source.stamp.find_first_not_of("0123456789") == std::string::npos;
    if (!stampRead)
        source.stamp.clear();
    return !source.name.empty() && stampRead;
}

void Reader::ReadLine(std::string_view line)
{
    lineDamaged_ = false;
    if (line.size() > kMaxLineBytes) {
        SkipLongLine(line.front());
    } else if (line.starts_with('D') && (line.size() == 1 || IsBlank(line[1]))) {
        ReadSource(line.substr(1));
    } else if (line.starts_with('X') && (line.size() == 1 || IsBlank(line[1]))) {
        StartSection(line.substr(1));
    } else if (inSections_ && !line.empty() && IsDigit(line.front())) {
        ReadEntity(line);
    } else if (inSections_ && line.starts_with('.') && hasEntity_) {
        ReadReferences(line.substr(1));
    } else if (inSections_) {
        // Not a line of a section: the entity above takes no more lines.
        hasEntity_ = false;
        lineDamaged_ = !line.empty();
    }
    if (lineDamaged_)
        ++ali_.damagedLines;
}

// A line longer than GNAT writes still holds its place: a "D" line its
// number, an entity line the continuation lines after it.
void Reader::SkipLongLine(char first)
{
    lineDamaged_ = true;
    if (first == 'D') {
        ali_.sources.emplace_back();
    } else if (first == 'X') {
        inSections_ = true;
        sectionFile_ = 0;
        hasEntity_ = false;
    } else if (first == '.') {
        currentFile_ = 0;
    } else {
        hasEntity_ = false;
    }
}

void Reader::ReadSource(std::string_view fields)
{
    AliSource source;
    if (!TakeSourceFields(fields, source))
        lineDamaged_ = true;
    ali_.sources.push_back(std::move(source));
}

void Reader::StartSection(std::string_view fields)
{
    inSections_ = true;
    hasEntity_ = false;
    sectionFile_ = 0;
    SkipBlanks(fields);
    std::uint32_t number = 0;
    if (TakeNumber(fields, number) && KnownFile(number) && (fields.empty() || IsBlank(fields.front())))
        sectionFile_ = number;
    else
        lineDamaged_ = true;
}

void Reader::ReadEntity(std::string_view line)
{
    hasEntity_ = false;
    AliEntity entity;
    entity.declaration.file = sectionFile_;
    if (sectionFile_ == 0 || !TakeEntityHeader(line, entity)) {
        lineDamaged_ = true;
        return;
    }
    if (!TakeEntityFields(line, entity)) {
        // The entity is known; its refs start after the damaged field.
        lineDamaged_ = true;
        line.remove_prefix(std::min(line.find(' '), line.size()));
    }
    ali_.entities.push_back(std::move(entity));
    hasEntity_ = true;
    currentFile_ = sectionFile_;
    ReadReferences(line);
}

void Reader::ReadReferences(std::string_view refs)
{
    std::vector<AliReference>& references = ali_.entities.back().references;
    while (!refs.empty()) {
        const std::size_t blank = refs.find(' ');
        const std::string_view token = refs.substr(0, blank);
        refs.remove_prefix(blank == std::string_view::npos ? refs.size() : blank + 1);
        if (token.empty())
            continue;
        AliReference ref;
        if (TakeReference(token, ref)) {
            references.push_back(std::move(ref));
        } else {
            lineDamaged_ = true;
            currentFile_ = 0;
        }
    }
}

}  // namespace

AliFile ReadAli(std::string_view text)
{
    AliFile ali;
    Reader reader(ali);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        reader.ReadLine(line);
    }
    return ali;
}

}  // namespace xref
