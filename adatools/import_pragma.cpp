#include "adatools/import_pragma.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace adatools {
namespace {

// One argument of a pragma: its name when it is given (Entity => X), and
// its value as a normalised list of tokens.
struct PragmaArgument {
    std::string name;
    std::string value;
};

// Reads the pragma from just after its name to its ";" at depth 0, or to
// the end of the text; when arguments is given, it receives the arguments
// of the pragma's parenthesised part. A ";" after a stray ")" ends the
// pragma too, so that a malformed one does not swallow the declarations
// after it.
void ReadToPragmaEnd(SpecReader& reader, std::vector<PragmaArgument>* arguments)
{
    std::ptrdiff_t depth = 0;  // as wide as a position, so that no text overflows it
    for (;;) {
        reader.Next();
        if (reader.AtEnd() || (depth <= 0 && reader.Is(";")))
            return;
        const std::ptrdiff_t before = depth;
        if (reader.Is("("))
            ++depth;
        else if (reader.Is(")"))
            --depth;
        if (!arguments || depth < 1 || (before == 1 && depth == 0))
            continue;
        if (before == 0) {
            arguments->emplace_back();  // at the "(" that opens them
            continue;
        }
        PragmaArgument& argument = arguments->back();
        if (depth == 1 && reader.Is(","))
            arguments->emplace_back();
        else if (depth == 1 && reader.Is("=>") && argument.name.empty())
            argument.name = std::exchange(argument.value, {});
        else
            AppendNormalised(argument.value, reader.Token());
    }
}

// The entity of pragma Import or Interface: the argument named Entity, else
// the second one, its convention being the first. An entity is one name or
// operator symbol; any other value names no subprogram.
std::string ImportedEntity(const std::vector<PragmaArgument>& arguments)
{
    const PragmaArgument* entity = nullptr;
    for (const PragmaArgument& argument : arguments) {
        if (argument.name == "entity")
            entity = &argument;
    }
    if (!entity && arguments.size() >= 2 && arguments[1].name.empty())
        entity = &arguments[1];
    if (!entity || entity->value.find(' ') != std::string::npos)
        return {};
    return entity->value;
}

}  // namespace

std::string ReadPragma(SpecReader& reader)
{
    reader.Next();
    if (reader.AtEnd() || reader.Is(";"))
        return {};
    if (!reader.Is("import") && !reader.Is("interface")) {
        ReadToPragmaEnd(reader, nullptr);
        return {};
    }
    std::vector<PragmaArgument> arguments;
    ReadToPragmaEnd(reader, &arguments);
    return ImportedEntity(arguments);
}

}  // namespace adatools
