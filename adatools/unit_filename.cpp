#include "unit_filename.h"

namespace adatools {
namespace {

// One scan of GetFilename: the lexer, the text and the last significant
// token read, lowered.
class HeaderScan {
public:
    HeaderScan(Lexer& lexer, const std::string& text) : lexer_(lexer), text_(text) {}

    bool MoreText() const { return pos_ < text_.size(); }
    TTokenKind Kind() const { return kind_; }
    const std::string& Word() const { return word_; }

    void Next()
    {
        lexer_.NonSpaceToken(text_, pos_, kind_, token_);
        word_ = LowerAscii(token_);
    }

private:
    Lexer& lexer_;
    const std::string& text_;
    std::size_t pos_ = 1;
    TTokenKind kind_ = tkEndOfText;
    std::string_view token_;
    std::string word_;
};

// After "separate": reads «(Parent.Child)» into "parent-child-". Returns
// false when a part of the parent name is not a word.
bool ReadSubunitPrefix(HeaderScan& scan, std::string& prefix)
{
    scan.Next();
    if (scan.Word() != "(")
        return true;
    bool valid = true;
    do {
        scan.Next();
        if (scan.Kind() == tkWord)
            prefix += scan.Word() + "-";
        else
            valid = false;
        scan.Next();
    } while (scan.Word() == ".");
    return valid;
}

// After "procedure", "function" or "package": reads the unit's dotted name
// and returns it with hyphens for the dots; isSpec is cleared by "body".
std::string ReadUnitName(HeaderScan& scan, bool& isSpec)
{
    scan.Next();
    std::string unit = scan.Word();
    if (unit == "body" && isSpec) {
        scan.Next();
        unit = scan.Word();
        isSpec = false;
    }
    scan.Next();
    while (scan.Word() == ".") {
        scan.Next();
        if (scan.Kind() == tkWord)
            unit += "-" + scan.Word();
        scan.Next();
    }
    return unit;
}

}  // namespace

std::string GetFilename(Lexer& lexer, const std::string& text)
{
    HeaderScan scan(lexer, text);
    bool isGeneric = false;
    std::string prefix;
    while (scan.MoreText()) {
        scan.Next();
        const std::string& w = scan.Word();
        if (scan.Kind() == tkEndOfText)
            break;
        if (w == "generic") {
            isGeneric = true;
        } else if (w == "separate") {
            if (!ReadSubunitPrefix(scan, prefix))
                break;
        } else if (w == "with") {
            scan.Next();  // a generic formal subprogram or package, or the first withed unit
        } else if (w == "procedure" || w == "function" || w == "package") {
            bool isSpec = w == "package" || isGeneric;
            const std::string unit = ReadUnitName(scan, isSpec);
            // Note: a slash (a stray delimiter, or the operator symbol "/")
            // would turn the name into a path; such a text names no file.
            if (unit.empty() || unit.find('/') != std::string::npos)
                return {};
            return prefix + unit + (isSpec ? ".ads" : ".adb");
        }
    }
    return {};
}

}  // namespace adatools
