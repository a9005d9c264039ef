// The source place that a compiler message line names.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace gnat {

// A line or column read from a message is held to -kFarthestPlace ...
// kFarthestPlace, far beyond any text's, so that no arithmetic on it can
// overflow, whatever number a tool printed.
inline constexpr int kFarthestPlace = 1'000'000'000;

// A file name as the message gives it, with a 1-based line and column.
struct MessagePlace {
    std::string name;
    int line = 0;
    int column = 0;
    bool operator==(const MessagePlace&) const = default;
};

// A line or column field that is not a decimal integer; text is the field.
struct NotAnInteger {
    std::string text;
    bool operator==(const NotAnInteger&) const = default;
};

// A line that names no place.
struct NoPlace {
    bool operator==(const NoPlace&) const = default;
};

using PlaceParse = std::variant<NoPlace, MessagePlace, NotAnInteger>;

// Reads the place in a message line of one of two forms:
//  A  "name(line) : column text", taken whenever the line contains ") : ";
//  B  "name:line:column: text", when the character after the first ":" is a
//     digit (so "C:\..." and a tool's "name: ..." name no place).
// A field whose end mark is missing is empty. The line field is converted
// before the column field, and the first that is not an integer (one that
// does not fit an int included) is returned; an integer that does is held
// to the range of kFarthestPlace.
PlaceParse ParseMessagePlace(std::string_view line);

// The text of the error shown for a field that is not an integer; a field
// longer than 60 bytes is shown by its start and "...".
std::string NotAnIntegerMessage(const NotAnInteger& field);

// The file a message names: name itself when it is absolute, else name in
// buildDir (which ends in "/").
std::string ReportedFile(std::string_view buildDir, std::string_view name);

}  // namespace gnat
