#include "adatools/unit_filename.h"

namespace adatools {
namespace {

// One scan of GetFilename: the lexer, the text and the last significant
// token read, with the reserved word it is, if any.
class HeaderScan {
public:
    HeaderScan(Lexer& lexer, std::string_view text) : lexer_(lexer), text_(text) {}

    bool MoreText() const { return pos_ < text_.size(); }
    TTokenKind Kind() const { return kind_; }
    bool Is(Reserved word) const { return reserved_ == word; }
    // For delimiters, which lowering leaves as they are.
    bool Is(std::string_view delimiter) const { return token_ == delimiter; }
    std::string Lowered() const { return LowerAscii(token_); }

    void Next()
    {
        lexer_.NonSpaceToken(text_, pos_, kind_, token_);
        reserved_ = FindReservedWord(token_);
    }

private:
    Lexer& lexer_;
    std::string_view text_;
    std::size_t pos_ = 1;
    TTokenKind kind_ = tkEndOfText;
    std::string_view token_;
    Reserved reserved_ = Reserved::None;
};

// After "separate": reads «(Parent.Child)» into "parent-child-". Returns
// false when a part of the parent name is not a word.
bool ReadSubunitPrefix(HeaderScan& scan, std::string& prefix)
{
    scan.Next();
    if (!scan.Is("("))
        return true;
    bool valid = true;
    do {
        scan.Next();
        if (scan.Kind() == tkWord) {
            prefix += scan.Lowered();
            prefix += '-';
        } else {
            valid = false;
        }
        scan.Next();
    } while (scan.Is("."));
    return valid;
}

// After "procedure", "function" or "package": reads the unit's dotted name
// and returns it with hyphens for the dots; isSpec is cleared by "body".
std::string ReadUnitName(HeaderScan& scan, bool& isSpec)
{
    scan.Next();
    if (scan.Is(Reserved::Body) && isSpec) {
        scan.Next();
        isSpec = false;
    }
    std::string unit = scan.Lowered();
    scan.Next();
    while (scan.Is(".")) {
        scan.Next();
        if (scan.Kind() == tkWord) {
            unit += '-';
            unit += scan.Lowered();
        }
        scan.Next();
    }
    return unit;
}

// The file name and kind that the unit header of text gives.
struct UnitHeader {
    std::string fileName;
    UnitKind kind = UnitKind::None;
};

UnitKind KindOf(bool isSubunit, bool isGeneric, bool isSpec, bool isPackage)
{
    if (isSubunit)
        return UnitKind::Subunit;
    if (isGeneric)
        return UnitKind::Generic;
    if (isSpec)
        return UnitKind::Declaration;
    return isPackage ? UnitKind::PackageBody : UnitKind::Subprogram;
}

UnitHeader ReadUnitHeader(Lexer& lexer, std::string_view text)
{
    HeaderScan scan(lexer, text);
    bool isGeneric = false;
    bool isSubunit = false;
    std::string prefix;
    while (scan.MoreText()) {
        scan.Next();
        if (scan.Kind() == tkEndOfText)
            break;
        if (scan.Is(Reserved::Generic)) {
            isGeneric = true;
        } else if (scan.Is(Reserved::Separate)) {
            isSubunit = true;
            if (!ReadSubunitPrefix(scan, prefix))
                break;
        } else if (scan.Is(Reserved::With)) {
            scan.Next();  // a generic formal subprogram or package, or the first withed unit
        } else if (scan.Is(Reserved::Procedure) || scan.Is(Reserved::Function) || scan.Is(Reserved::Package)) {
            const bool isPackage = scan.Is(Reserved::Package);
            bool isSpec = isPackage || isGeneric;
            const std::string unit = ReadUnitName(scan, isSpec);
            // Note: a slash (a stray delimiter, or the operator symbol "/")
            // would turn the name into a path; such a text names no file.
            if (unit.empty() || unit.find('/') != std::string::npos)
                return {};
            return {prefix + unit + (isSpec ? ".ads" : ".adb"), KindOf(isSubunit, isGeneric, isSpec, isPackage)};
        }
    }
    return {};
}

}  // namespace

std::string GetFilename(Lexer& lexer, std::string_view text) { return ReadUnitHeader(lexer, text).fileName; }

UnitKind GetUnitKind(Lexer& lexer, std::string_view text) { return ReadUnitHeader(lexer, text).kind; }

}  // namespace adatools
