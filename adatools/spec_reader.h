// Token-by-token reading of an Ada specification for the body generator:
// the lexer, the text, a shared position and the token last read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "adatools/lexer.h"

namespace adatools {

// True when token, with the ASCII letters A to Z lowered, equals keyword,
// which is given in lower case. Delimiters such as ";" and "(" compare
// exactly, since lowering leaves them alone.
bool IsKeyword(std::string_view token, std::string_view keyword);

// Appends token to list, a normalised list of tokens: lowered (letters A
// to Z only), after one blank unless list is empty. Two texts whose lists
// are equal differ at most in layout, comments and letter case.
void AppendNormalised(std::string& list, std::string_view token);

// A place in the text to come back to: the position and the lexer's
// PrevWasName at that moment, so that a token read after it and then given
// back leaves no trace.
struct ReadMark {
    std::size_t pos;
    bool prevWasName;
};

// Reads one text through the caller's lexer. The position is the caller's
// variable, so nested readers over the same position (one per nested unit)
// move one reading point. Every reader yields tkEndOfText at and past the
// end of the text, so loops that stop on AtEnd never read past it.
class SpecReader {
public:
    SpecReader(Lexer& lexer, std::string_view text, std::size_t& pos) : lexer_(lexer), text_(text), pos_(pos) {}

    // The next significant token (comments, blanks and line ends skipped).
    void Next()
    {
        lexer_.NonSpaceToken(text_, pos_, kind_, token_);
        NoteToken();
    }
    // The next token of any kind, layout included.
    void NextAny()
    {
        lexer_.GetToken(text_, pos_, kind_, token_);
        NoteToken();
    }
    // A dotted name such as Parent.Child or an operator symbol; see
    // Lexer::PrefixedToken for where it leaves the position and the kind.
    void NextName()
    {
        lexer_.PrefixedToken(text_, pos_, kind_, name_);
        token_ = name_;
        NoteToken();
    }

    // True when the significant token after the current one is word (or,
    // for the text overload, keyword). On return the reader stands where it
    // stood, that token unread.
    bool NextIs(Reserved word);
    bool NextIs(std::string_view keyword);

    // A view into the text, or into the name that NextName built; valid
    // until the next read.
    std::string_view Token() const { return token_; }
    TTokenKind Kind() const { return kind_; }
    bool AtEnd() const { return kind_ == tkEndOfText; }
    // True when the token is the reserved word word, in any letter case.
    bool Is(Reserved word) const { return reserved_ == word; }
    // For delimiters, and for words that Ada 95 does not reserve.
    bool Is(std::string_view keyword) const { return IsKeyword(token_, keyword); }

    ReadMark Mark() const { return {pos_, lexer_.PrevWasName}; }
    // Goes back to mark; the current token stays as it was.
    void Reset(const ReadMark& mark);
    // Moves past the end of the text: every later read yields tkEndOfText.
    void StopReading() { pos_ = text_.size() + 1; }

private:
    Lexer& lexer_;
    std::string_view text_;
    std::size_t& pos_;
    TTokenKind kind_ = tkEndOfText;
    std::string_view token_;
    std::string name_;  // the last name NextName read
    Reserved reserved_ = Reserved::None;  // the reserved word token_ is, if any

    void NoteToken() { reserved_ = FindReservedWord(token_); }
};

}  // namespace adatools
