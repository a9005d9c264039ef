#include "adatools/reformatter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "adatools/rule_token.h"

namespace adatools {
namespace {

using enum RuleToken;

// No line is indented deeper than this, however deep the text nests, so the
// output stays within a small multiple of the input.
constexpr int kDeepestLevel = 64;

// The tokens that some layout rule tests as the current token, outside
// parentheses and inside them (where only the trackers and the end of a
// nested call look at a token). Any other token (names, numbers, literals,
// white space, most delimiters and reserved words) is only styled and
// written, and then becomes PrevToken; a parenthesis only counts as well.
constexpr RuleTokenSet kNamedByRules = {
    Semicolon, Arrow, LabelStart, LabelEnd, Abort, Begin, Case, Declare, Do, Else, Elsif,
    End, Entry, Exception, For, Function, Generic, If, Is, Loop, Or, Package,
    Private, Procedure, Protected, Record, Select, Task, Then, When, While,
};
constexpr RuleTokenSet kNamedInsideParentheses = {Generic, Then, End, Or};

// The scan state of one call of Reformat. The contents of a case statement,
// of an exception part and of each alternative of a select statement are
// formatted by a call of their own, which starts with fresh state and shares
// nothing with its caller but the text position.
struct CallState {
    int Depth = 0;        // 0 for the call that covers the whole text
    int Indent = 0;       // level, in indent units, of the line being built
    int NextIndent = 0;   // level of the lines after the next line break; may go below 0
    std::string Line;     // the pending output line, without its indentation
    bool IndentPending = true;  // the pending line gets Indent units when written
    // The last token that is not layout. The rules only ever compare it with
    // the tokens they name, so it is kept as its RuleToken.
    RuleToken PrevToken = Other;
    bool FlushAfter = false;  // the current token ends its output line
    int ParenDepth = 0;       // parentheses opened minus parentheses closed
    int BlockDepth = 0;       // blocks opened minus "end" tokens seen in this call
    bool InGeneric = false;   // a generic formal part is in progress
    bool InHeader = false;    // a unit, entry, task, protected or case header is in progress
    bool InCase = false;      // a case header is in progress
    // The header in progress is a generic formal subprogram or package
    // («with function F return T is Name;»), which has no body.
    bool InFormalHeader = false;
    // A "when" outside parentheses was seen and its "=>" has not gone by:
    // only that arrow (of a case alternative, an exception handler or a
    // select guard) ends its line. An aspect's arrow does not.
    bool InWhen = false;
    bool InAbortable = false;  // a "then" right after ";" was seen and its "abort" has not gone by
    // Where this call's frames start in the shared frame stack: a call sees
    // only the frames above it, so each call starts with none.
    std::size_t FrameBase = 0;
};

// What an open construct holds: a declarative part (after the "is" of a
// unit header, or "declare") or statements. A "begin" turns the declarative
// part on top into statements; the "end" of the construct pops it. A
// declarative part is open exactly while the top frame is one, so the
// "begin" of a body with nested bodies in its declarations still closes it.
enum class Frame : unsigned char { Declarative, Statements };

// One reformatting of one text. The calls of Reformat for nested constructs
// are kept on an explicit stack of CallState, innermost last, rather than on
// the machine stack, so a text that nests thousands of case, exception or
// select constructs cannot overflow it. All calls write into one result: a
// nested call's output is appended to its caller's result right where the
// call is made, and the caller writes nothing while the nested call runs.
class Reformatter {
public:
    // With write, the result is handed to it a piece at a time (see
    // ReformatTextInPieces); without, it is made whole.
    Reformatter(Lexer& lexer, std::string_view text, const ReformatOptions& options,
                const PieceWriter* write = nullptr)
        : lexer_(lexer), text_(text), options_(options), write_(write)
    {
        for (int level = 0; level < kDeepestLevel; ++level)
            deepestIndentation_ += options_.indentUnit;
    }

    // Reformats from pos on, starting at level startLevel, as a call at
    // nesting depth depth. On entry pos is where reading starts; on return
    // it stands at the first token the call did not consume (the end of the
    // text for depth 0, which consumes everything). result is emptied first.
    void Reformat(int startLevel, std::size_t& pos, int depth, std::string& result);

private:
    // Reads the token at pos_ into the current token and notes where it
    // starts.
    void ReadToken()
    {
        tokenStart_ = pos_;
        lexer_.GetToken(text_, pos_, kind_, token_);
        // Note: the lexer has just told whether a word is reserved; a name
        // needs no search among the reserved words, and a reserved word is
        // found in place in the text, where its probe needs no copy.
        if (kind_ == tkWord)
            rule_ = lexer_.PrevWasName ? ClassifyNameWord(token_)
                                       : static_cast<RuleToken>(
                                             lexer_scan::ReservedAt(text_, tokenStart_ - 1, token_.size()));
        else if (kind_ == tkDelimiter)
            rule_ = ClassifyDelimiter(token_);
        else
            rule_ = Other;
    }
    void PeekToken();
    RuleToken RuleOfNextToken();
    bool IsLineEnd() const { return kind_ == tkLineEnd; }
    bool IsCommentOrSpace() const { return kind_ == tkComment || kind_ == tkSpace; }
    bool IsNamedByRules(const CallState& call) const
    {
        return (IsOpen(call) ? kNamedByRules : kNamedInsideParentheses).Has(rule_) || kind_ == tkComment ||
               kind_ == tkLineEnd || kind_ == tkEndOfText;
    }

    void StartCall(int startLevel, int depth);
    void RunPass();
    void EndCall();
    void ResumeAfterNestedCall(CallState& call);

    void FlushLine(CallState& call);

    void AppendUnnamedTokens(CallState& call);
    bool IsWrittenInLowerCase(const CallState& call) const
    {
        return IsReservedWord(rule_) && call.PrevToken != Apostrophe;
    }
    void AppendStyledWord(std::string& out, const CallState& call) const;
    bool IsWordInItsStyle(const CallState& call) const;
    void AppendStyled(CallState& call) const;
    void TrackToken(CallState& call);
    bool EndsNestedCall(const CallState& call) const;
    bool IsOpen(const CallState& call) const { return call.ParenDepth == 0; }
    bool StartsPrivateUnit(const CallState& call) const;
    bool InDeclarations(const CallState& call) const;
    void PushFrame(Frame frame) { frames_.push_back(frame); }
    void PopFrame(const CallState& call);
    bool BreaksBefore(const CallState& call) const;
    void BreakBefore(CallState& call);
    void BreakAtRecord(CallState& call);
    bool BreaksAfter(const CallState& call) const;
    void EndStatement(CallState& call) const;
    void CountBlocks(CallState& call);
    void Emit(CallState& call);
    bool OpensNestedBlock(const CallState& call) const;
    void EnterNestedBlock(CallState& call);
    void Advance(CallState& call);
    void CarryOutBreakAfter(CallState& call);
    void KeepHeaderThatOpensNoLevel(CallState& call, bool lineEnded);

    Lexer& lexer_;
    std::string_view text_;
    const ReformatOptions& options_;
    const PieceWriter* write_;
    std::string* result_ = nullptr;
    std::string deepestIndentation_;  // kDeepestLevel indent units
    std::vector<CallState> calls_;
    std::vector<Frame> frames_;

    // The current token, shared by all calls: a nested call reads on from
    // where its caller stopped, and its caller reads the next token afresh
    // when the nested call returns.
    std::size_t pos_ = 1;
    std::size_t tokenStart_ = 1;
    TTokenKind kind_ = tkEndOfText;
    std::string_view token_;
    RuleToken rule_ = Other;
};

void Reformatter::Reformat(int startLevel, std::size_t& pos, int depth, std::string& result)
{
    result.clear();
    result.reserve(write_ ? kPieceSize + kPieceSize / 4 : text_.size() + text_.size() / 4);
    result_ = &result;
    pos_ = pos;
    calls_.clear();
    frames_.clear();
    StartCall(startLevel, depth);
    while (!calls_.empty())
        RunPass();
    pos = pos_;
}

// Reads the next token and sets the position back to its start, so that the
// next ReadToken reads it again.
// Note: every token set back in this file is a word, the end of the text,
// or a token read right after a reserved word and layout, so reading it again
// with the PrevWasName it left gives the same token.
void Reformatter::PeekToken()
{
    ReadToken();
    pos_ = tokenStart_;
}

// The rule token of the token after the current one, read without moving
// the position or changing the current token or the lexer's flag.
RuleToken Reformatter::RuleOfNextToken()
{
    std::size_t pos = pos_;
    const bool prevWasName = lexer_.PrevWasName;
    TTokenKind kind = tkEndOfText;
    std::string_view token;
    lexer_.GetToken(text_, pos, kind, token);
    lexer_.PrevWasName = prevWasName;
    return ClassifyRuleToken(kind, token);
}

// Pushes a call with its initial state and reads its first token. The call
// for the whole text drops the white space and blank lines at its head; a
// nested call drops white space only, so a line end before its first token
// still ends a line.
void Reformatter::StartCall(int startLevel, int depth)
{
    CallState call;
    call.Depth = depth;
    call.Indent = startLevel;
    call.NextIndent = startLevel;
    call.FrameBase = frames_.size();
    calls_.push_back(std::move(call));
    ReadToken();
    while (kind_ == tkSpace || (depth == 0 && IsLineEnd()))
        ReadToken();
}

// Handles the current token for the innermost call, or ends that call at the
// end of the text or where its construct ends.
void Reformatter::RunPass()
{
    CallState& call = calls_.back();
    if (kind_ == tkEndOfText) {
        EndCall();
        return;
    }
    if (!IsNamedByRules(call)) {
        AppendUnnamedTokens(call);
        return;
    }
    if (rule_ == Other) {
        // A comment or a line end: of all the steps, only these apply.
        EndStatement(call);
        Emit(call);
        Advance(call);
        CarryOutBreakAfter(call);
        return;
    }
    TrackToken(call);
    if (EndsNestedCall(call)) {
        pos_ = tokenStart_;  // the token is left for the caller
        EndCall();
        return;
    }
    // Inside parentheses (conditional, case and quantified expressions,
    // parameter lists) no keyword breaks a line or opens a level, and the
    // "private" of a private library unit is no private part.
    const bool takesPart = IsOpen(call) && !StartsPrivateUnit(call);
    if (takesPart) {
        BreakBefore(call);
        BreakAtRecord(call);
        if (BreaksAfter(call)) {
            call.FlushAfter = true;
            call.NextIndent = call.Indent + 1;
        }
    }
    if (rule_ == Arrow && IsOpen(call))
        call.InWhen = false;
    EndStatement(call);
    if (takesPart)
        CountBlocks(call);
    Emit(call);
    if (takesPart && OpensNestedBlock(call)) {
        EnterNestedBlock(call);
        return;
    }
    Advance(call);
    CarryOutBreakAfter(call);
}

// Writes what is left of the innermost call's line, so no text is lost,
// pops the call and lets its caller go on after it.
void Reformatter::EndCall()
{
    if (!calls_.back().Line.empty())
        FlushLine(calls_.back());
    frames_.resize(calls_.back().FrameBase);
    calls_.pop_back();
    if (!calls_.empty())
        ResumeAfterNestedCall(calls_.back());
}

// On entry a nested call of call has returned, its output written and the
// position at the first token it did not consume. Each "or" that ended it
// (an alternative of a select statement) is written alone on a line one
// level out and the next alternative gets a nested call of its own; any
// other token, normally the "end" of the construct, is read again by call.
void Reformatter::ResumeAfterNestedCall(CallState& call)
{
    PeekToken();
    call.PrevToken = rule_;
    if (rule_ == Or) {
        call.Indent -= 1;
        call.Line = "or";
        FlushLine(call);
        ReadToken();
        StartCall(call.Indent, call.Depth + 1);
        return;
    }
    call.FlushAfter = false;
    call.InHeader = false;
    call.InCase = false;
    call.NextIndent = call.Indent - 1;
    Advance(call);
    CarryOutBreakAfter(call);
}

bool HasUpperCaseLetter(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// True when line holds blanks and TABs only.
bool IsBlankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Writes the pending line, if any: its indentation (unless the line keeps
// its source's leading white space), its text, and the current token when
// that is a line end of the source (with the empty lines it holds), else LF.
// A line of blanks and TABs alone that the reformatter itself ends (the
// leading white space of a line whose first word breaks before it) is
// dropped, so that it never becomes a line of its own. In every case the
// next line gets the level NextIndent, clamped at 0.
void Reformatter::FlushLine(CallState& call)
{
    if (!IsLineEnd() && IsBlankLine(call.Line))
        call.Line.clear();
    if (!call.Line.empty()) {
        if (call.IndentPending) {
            const auto levels = static_cast<std::size_t>(std::min(call.Indent, kDeepestLevel));
            result_->append(deepestIndentation_, 0, levels * options_.indentUnit.size());
        }
        *result_ += call.Line;
        *result_ += IsLineEnd() ? token_ : "\n";
        call.Line.clear();
        if (write_ && result_->size() >= kPieceSize) {
            (*write_)(*result_);
            result_->clear();
        }
    }
    call.Indent = call.NextIndent < 0 ? 0 : call.NextIndent;
    call.IndentPending = true;
}

// On entry the current token is one that no rule names; so are the tokens
// after it that this reads. Each is styled into the line and noted as
// PrevToken, which is all that the steps of a pass do with such a token.
// Note: the tokens are consecutive in the text, so every run of them whose
// style is their own text is appended as one piece.
void Reformatter::AppendUnnamedTokens(CallState& call)
{
    std::size_t runStart = tokenStart_;  // 1-based, like the positions
    do {
        if (rule_ == LeftParen)
            ++call.ParenDepth;
        else if (rule_ == RightParen)
            --call.ParenDepth;
        if (kind_ == tkWord && !IsWordInItsStyle(call)) {
            call.Line.append(text_, runStart - 1, tokenStart_ - runStart);
            AppendStyledWord(call.Line, call);
            runStart = pos_;
        }
        Advance(call);
    } while (!IsNamedByRules(call));
    call.Line.append(text_, runStart - 1, tokenStart_ - runStart);
}

// The current word in its style: reserved words, those of Ada 95 and the
// four that came later, in lower case, except right after an apostrophe,
// where a reserved word is an attribute name (X'Range, P'Access) and is
// styled like an identifier; identifiers by FormatName.
void Reformatter::AppendStyledWord(std::string& out, const CallState& call) const
{
    if (IsWrittenInLowerCase(call))
        AppendLowerAscii(out, token_);
    else
        AppendFormattedName(out, token_, options_.identStyle, options_.keepCapitals);
}

// True when the current word is written in its style already, which is
// found without styling a copy of it.
bool Reformatter::IsWordInItsStyle(const CallState& call) const
{
    if (IsWrittenInLowerCase(call))
        return !HasUpperCaseLetter(token_);
    return IsInStyle(token_, options_.identStyle, options_.keepCapitals);
}

// Appends the current token to the line in its style.
void Reformatter::AppendStyled(CallState& call) const
{
    if (kind_ == tkWord)
        AppendStyledWord(call.Line, call);
    else
        call.Line += token_;
}

void Reformatter::TrackToken(CallState& call)
{
    switch (rule_) {
    case Generic: call.InGeneric = true; break;
    case Case:
        if (IsOpen(call))
            call.InCase = true;
        [[fallthrough]];
    case Procedure:
    case Function:
    case Entry:
    case Package:
    case Task:
    case Protected:
        if (IsOpen(call)) {
            call.InHeader = true;
            call.InFormalHeader = call.PrevToken == With;
        }
        break;
    case Then:
        if (call.PrevToken == Semicolon)
            call.InAbortable = true;
        break;
    case End:
        --call.BlockDepth;
        if (IsOpen(call))
            PopFrame(call);
        break;
    case When:
        if (IsOpen(call))
            call.InWhen = true;
        break;
    case Semicolon:
    case Is:
        if (IsOpen(call))
            call.InWhen = false;
        break;
    default: break;
    }
}

// "private" before anything is open in the text starts a private library
// unit («private package P.Q is», «private with», «private generic»).
bool Reformatter::StartsPrivateUnit(const CallState& call) const
{
    return rule_ == Private && call.Depth == 0 && frames_.size() == call.FrameBase;
}

bool Reformatter::InDeclarations(const CallState& call) const
{
    return frames_.size() > call.FrameBase && frames_.back() == Frame::Declarative;
}

// An "end" with no frame of this call open (extra "end"s) pops nothing.
void Reformatter::PopFrame(const CallState& call)
{
    if (frames_.size() > call.FrameBase)
        frames_.pop_back();
}

// A nested call ends at the "end" that closes its construct, and at an "or"
// after ";" (the next alternative of a select statement).
bool Reformatter::EndsNestedCall(const CallState& call) const
{
    return call.Depth > 0 && (call.BlockDepth < 0 || (rule_ == Or && call.PrevToken == Semicolon));
}

bool Reformatter::BreaksBefore(const CallState& call) const
{
    static constexpr RuleTokenSet always = {LabelStart, Begin, Elsif, End};
    static constexpr RuleTokenSet afterSemicolon = {Else, Exception, Private, Then, Or, When};
    static constexpr RuleTokenSet unitAfterFormals = {Function, Procedure, Package};
    static constexpr RuleTokenSet afterName = {For, While, Loop, Declare, Begin};
    const RuleToken prev = call.PrevToken;
    return always.Has(rule_) || (prev == Semicolon && afterSemicolon.Has(rule_)) ||
           (rule_ == When && prev == Exception) ||
           (call.InGeneric && prev == Semicolon && unitAfterFormals.Has(rule_)) ||
           (prev == Colon && afterName.Has(rule_));
}

// The token starts a new line one level further out than the lines before
// it, except a "begin" that closes no declarative part and the keyword after
// a loop or block name, which start a new line at the same level.
void Reformatter::BreakBefore(CallState& call)
{
    if (!BreaksBefore(call))
        return;
    call.InGeneric = false;
    const bool sameLevel = call.PrevToken == Colon || (rule_ == Begin && !InDeclarations(call));
    if (!sameLevel)
        call.NextIndent = call.Indent - 1;
    FlushLine(call);
}

// "record" starts a new line one level in from its type declaration;
// "end record" takes the level back.
void Reformatter::BreakAtRecord(CallState& call)
{
    if (rule_ != Record)
        return;
    if (call.PrevToken != Null && call.PrevToken != End) {
        call.NextIndent = call.Indent + 1;
        FlushLine(call);
    } else if (call.PrevToken == End) {
        call.NextIndent = call.Indent - 1;
    }
}

bool Reformatter::BreaksAfter(const CallState& call) const
{
    static constexpr RuleTokenSet always = {LabelEnd, Begin, Declare, Do, Generic};
    static constexpr RuleTokenSet unlessAfterEnd = {Loop, Select};
    static constexpr RuleTokenSet afterSemicolon = {Else, Or, Exception, Private};
    const RuleToken prev = call.PrevToken;
    return always.Has(rule_) || (rule_ == Abort && call.InAbortable) || (rule_ == Arrow && call.InWhen) ||
           (unlessAfterEnd.Has(rule_) && prev != End) ||
           (rule_ == Then && prev != And && prev != Semicolon) ||
           (prev == Semicolon && afterSemicolon.Has(rule_)) ||
           (rule_ == Is && call.InHeader) ||
           (rule_ == Record && prev != Null && prev != End);
}

// A ";" outside parentheses ends a statement or declaration, and with it any
// header; a comment ends its line.
void Reformatter::EndStatement(CallState& call) const
{
    if (rule_ == Semicolon && call.ParenDepth == 0) {
        call.FlushAfter = true;
        call.InHeader = false;
        call.InCase = false;
    }
    if (kind_ == tkComment)
        call.FlushAfter = true;
}

// Counts the blocks the token opens, and keeps the frame stack in step: the
// "is" of a unit header and "declare" open a declarative part, the other
// block words open statements, and "begin" ends the declarative part on top
// or, where there is none, opens statements of its own. A block word after
// "end" closes its block, and a "null record" has none; any other word after
// "null" («while P /= null loop») opens its block.
void Reformatter::CountBlocks(CallState& call)
{
    const RuleToken prev = call.PrevToken;
    if ((rule_ == Is && call.InHeader && !call.InCase) || rule_ == Declare) {
        ++call.BlockDepth;
        PushFrame(Frame::Declarative);
        return;
    }
    static constexpr RuleTokenSet blockWords = {Record, Loop, If, Case, Select, Do};
    const bool opensBlock = blockWords.Has(rule_) ||
                            (rule_ == Begin && !InDeclarations(call));
    if (opensBlock && prev != End && !(rule_ == Record && prev == Null)) {
        ++call.BlockDepth;
        PushFrame(Frame::Statements);
    } else if (rule_ == Begin && InDeclarations(call)) {
        frames_.back() = Frame::Statements;
    }
}

// A line end of the source ends the pending line; the line after it is then
// written with its own leading white space and no indent units.
void Reformatter::Emit(CallState& call)
{
    if (IsLineEnd()) {
        FlushLine(call);
        call.IndentPending = false;
    } else {
        AppendStyled(call);
    }
}

// A header whose "is" is followed by "<>", "separate", "abstract", "new",
// "null" or "(" (an instance, a null procedure, an expression function ...)
// stays on one line with that word and opens no level; the block its "is"
// opened is closed again. So does a generic formal subprogram, whatever
// its default («is "="», «is Name»). When the word starts the next line,
// that line is a continuation line: it keeps its own leading white space
// and gets no indentation.
void Reformatter::KeepHeaderThatOpensNoLevel(CallState& call, bool lineEnded)
{
    const RuleToken word = kind_ == tkSpace ? RuleOfNextToken() : rule_;
    static constexpr RuleTokenSet opensNoLevel = {Box, Separate, Abstract, New, Null, LeftParen};
    if (!opensNoLevel.Has(word) && !call.InFormalHeader)
        return;
    call.NextIndent -= 1;
    call.FlushAfter = false;
    --call.BlockDepth;
    PopFrame(call);
    if (lineEnded)
        call.IndentPending = false;
}

bool Reformatter::OpensNestedBlock(const CallState& call) const
{
    const RuleToken prev = call.PrevToken;
    return (rule_ == Exception && prev == Semicolon) || (rule_ == Is && call.InCase) ||
           (rule_ == Select && prev != End) || (rule_ == Or && prev == Semicolon);
}

// Ends the line of the keyword that opens a case statement, an exception
// part or a select statement, keeping the comments and white space after it
// and its line end, and starts the nested call for the construct's contents
// at the level NextIndent gave.
void Reformatter::EnterNestedBlock(CallState& call)
{
    ReadToken();
    while (IsCommentOrSpace()) {
        call.Line += token_;
        ReadToken();
    }
    if (!IsLineEnd())
        pos_ = tokenStart_;  // left for the nested call
    FlushLine(call);
    StartCall(call.Indent, call.Depth + 1);
}

// Notes the current token as PrevToken unless it is layout, and reads the
// next one. The abortable part of «then abort» is over at the first token
// after "then" that is not layout and not "abort".
void Reformatter::Advance(CallState& call)
{
    if (!IsLayout(kind_))
        call.PrevToken = rule_;
    ReadToken();
    if (call.InAbortable && rule_ != Abort && !IsLayout(kind_))
        call.InAbortable = false;
}

// On entry the current token is the one after the token that set FlushAfter.
// Comments and white space on the rest of the line stay on it; the line then
// ends with the source's own line end, or with LF. The next line's leading
// white space is dropped, as its indentation comes from Indent.
void Reformatter::CarryOutBreakAfter(CallState& call)
{
    if (!call.FlushAfter)
        return;
    while (IsCommentOrSpace()) {
        call.Line += token_;
        ReadToken();
    }
    const bool lineEnded = IsLineEnd();
    if (lineEnded) {
        FlushLine(call);
        ReadToken();
    }
    if (call.InHeader && call.PrevToken == Is) {
        call.InHeader = false;
        KeepHeaderThatOpensNoLevel(call, lineEnded);
    }
    if (!call.FlushAfter)
        return;
    call.FlushAfter = false;
    FlushLine(call);
    while (kind_ == tkSpace)
        ReadToken();
}

}  // namespace

std::string ReformatText(Lexer& lexer, std::string_view text, const ReformatOptions& options)
{
    Reformatter reformatter(lexer, text, options);
    std::size_t pos = 1;
    std::string result;
    reformatter.Reformat(0, pos, 0, result);
    return result;
}

void ReformatTextInPieces(Lexer& lexer, std::string_view text, const ReformatOptions& options,
                          const PieceWriter& write)
{
    Reformatter reformatter(lexer, text, options, &write);
    std::size_t pos = 1;
    std::string piece;
    reformatter.Reformat(0, pos, 0, piece);
    if (!piece.empty())
        write(piece);
}

}  // namespace adatools
