/*
 * Checks how the lexer cuts small texts into tokens, where it leaves the position, and how
 * reserved words are looked up. Table rows run a whole text through LexAll, or a single
 * PrefixedToken call, and compare the result with values written out by hand; the other tests call
 * the lexer directly to watch its state. Positions count from 1, so a text of n bytes ends at
 * position n + 1. PrevWasName is the state followed from call to call: it decides whether an
 * apostrophe is a tick or opens a character literal, so a test that needs it false starts with a
 * new Lexer.
 */
#include "adatools/lexer.h"

#include <sys/mman.h>

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/token_list.h"

using namespace adatools;
using testsupport::LexAll;
using testsupport::Tok;

namespace {

// A row of the token table. The expected list must name the layout tokens too, but not the closing
// tkEndOfText, which LexAll leaves out.
struct LexCase {
    const char* name;
    std::string text;
    std::vector<Tok> tokens;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name; without
// it a failing row would be shown as a dump of raw bytes.
void PrintTo(const LexCase& c, std::ostream* out) { *out << c.name; }

class LexerTable : public testing::TestWithParam<LexCase> {};

TEST_P(LexerTable, GivesTheExpectedTokens)
{
    const LexCase& c = GetParam();
    EXPECT_EQ(LexAll(c.text), c.tokens);
}

// Stands for exactly one blank. A run of several blanks, or one with a tab or control byte in it,
// is a different token text and is spelled out in its row.
const Tok sp{tkSpace, " "};

// A number token runs on through letters, digits and the signs of based literals and exponents, so
// 1..10 and 1-Y each come back whole, although Ada itself would split them; finer lexing would
// have to change these rows. In "X --c\n 'a'" the name X is remembered across the blank, comment
// and line end, so the apostrophe is a delimiter and no literal starts. The lambda at the end
// makes test names from the name field, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lexer, LexerTable,
    testing::Values(
        LexCase{"ARangeIsOneNumberToken", "for I in 1..10 loop",
                {{tkWord, "for"}, sp, {tkWord, "I"}, sp, {tkWord, "in"}, sp, {tkNumber, "1..10"}, sp, {tkWord, "loop"}}},
        LexCase{"ANumberSwallowsAMinusAndWhatFollows", "X := 1-Y;",
                {{tkWord, "X"}, sp, {tkDelimiter, ":="}, sp, {tkNumber, "1-Y"}, {tkDelimiter, ";"}}},
        LexCase{"BasedLiteralsAndExponentsAreOneNumber", "16#FF# 16:FF: 1.0E-3 2+I",
                {{tkNumber, "16#FF#"}, sp, {tkNumber, "16:FF:"}, sp, {tkNumber, "1.0E-3"}, sp, {tkNumber, "2+I"}}},
        LexCase{"AHyphenAtTheEndIsADelimiter", "A-", {{tkWord, "A"}, {tkDelimiter, "-"}}},
        LexCase{"ACommentStopsBeforeTheLineEnd", "X:=A--B\r\nC",
                {{tkWord, "X"}, {tkDelimiter, ":="}, {tkWord, "A"}, {tkComment, "--B"}, {tkLineEnd, "\r\n"}, {tkWord, "C"}}},
        LexCase{"LineEndsOfAnyMixJoin", "A\n\r\n\rB \n",
                {{tkWord, "A"}, {tkLineEnd, "\n\r\n\r"}, {tkWord, "B"}, sp, {tkLineEnd, "\n"}}},
        LexCase{"ABlankLineSplitsTwoLineEnds", "A\r\n  \r\nB",
                {{tkWord, "A"}, {tkLineEnd, "\r\n"}, {tkSpace, "  "}, {tkLineEnd, "\r\n"}, {tkWord, "B"}}},
        LexCase{"ControlBytesAreSpaceButHighBytesAreNot", "\t\x01 \xE9",
                {{tkSpace, "\t\x01 "}, {tkDelimiter, "\xE9"}}},
        LexCase{"DoubledQuotesStayInsideTheString", "S := \"ab\"\"cd\"",
                {{tkWord, "S"}, sp, {tkDelimiter, ":="}, sp, {tkString, "\"ab\"\"cd\""}}},
        LexCase{"PercentIsAStringBracket", "%x%%y%", {{tkString, "%x%%y%"}}},
        LexCase{"AnOpenStringEndsBeforeTheLineEnd", "\"abc\r\nX",
                {{tkString, "\"abc"}, {tkLineEnd, "\r\n"}, {tkWord, "X"}}},
        LexCase{"AnOpenStringEndsAtATab", "\"a\tb\"", {{tkString, "\"a"}, {tkSpace, "\t"}, {tkWord, "b"}, {tkString, "\""}}},
        LexCase{"AnOpenStringEndsAtTheEndOfText", "\"abc", {{tkString, "\"abc"}}},
        LexCase{"ACharacterLiteralAtTheEndOfText", "Ch := 'a'",
                {{tkWord, "Ch"}, sp, {tkDelimiter, ":="}, sp, {tkCharacter, "'a'"}}},
        LexCase{"AnyMiddleCharacterMakesACharacterLiteral", "(''') (' ')",
                {{tkDelimiter, "("}, {tkCharacter, "'''"}, {tkDelimiter, ")"}, sp, {tkDelimiter, "("}, {tkCharacter, "' '"}, {tkDelimiter, ")"}}},
        LexCase{"AQualifiedCharacter", "X'('a')",
                {{tkWord, "X"}, {tkDelimiter, "'"}, {tkDelimiter, "("}, {tkCharacter, "'a'"}, {tkDelimiter, ")"}}},
        LexCase{"ATickAfterAClosingParenthesis", "A(1)'Length",
                {{tkWord, "A"}, {tkDelimiter, "("}, {tkNumber, "1"}, {tkDelimiter, ")"}, {tkDelimiter, "'"}, {tkWord, "Length"}}},
        LexCase{"ATickAfterAReservedWordIsALoneApostrophe", "P.all'Access",
                {{tkWord, "P"}, {tkDelimiter, "."}, {tkWord, "all"}, {tkDelimiter, "'"}, {tkWord, "Access"}}},
        LexCase{"ALayoutTokenDoesNotForgetTheName", "X --c\n 'a'",
                {{tkWord, "X"}, sp, {tkComment, "--c"}, {tkLineEnd, "\n"}, sp, {tkDelimiter, "'"}, {tkWord, "a"}, {tkDelimiter, "'"}}},
        LexCase{"EveryTwoCharacterDelimiterIsOneToken", "<<L>> A /= B >= C <= D <> E => F ** G .. H := I",
                {{tkDelimiter, "<<"}, {tkWord, "L"}, {tkDelimiter, ">>"}, sp, {tkWord, "A"}, sp, {tkDelimiter, "/="}, sp,
                 {tkWord, "B"}, sp, {tkDelimiter, ">="}, sp, {tkWord, "C"}, sp, {tkDelimiter, "<="}, sp, {tkWord, "D"}, sp,
                 {tkDelimiter, "<>"}, sp, {tkWord, "E"}, sp, {tkDelimiter, "=>"}, sp, {tkWord, "F"}, sp, {tkDelimiter, "**"},
                 sp, {tkWord, "G"}, sp, {tkDelimiter, ".."}, sp, {tkWord, "H"}, sp, {tkDelimiter, ":="}, sp, {tkWord, "I"}}},
        LexCase{"NoOtherPairJoins", "=<>=/:*/", {{tkDelimiter, "="}, {tkDelimiter, "<>"}, {tkDelimiter, "="},
                {tkDelimiter, "/"}, {tkDelimiter, ":"}, {tkDelimiter, "*"}, {tkDelimiter, "/"}}},
        LexCase{"WordsTakeDigitsAndUnderscores", "Put_Line2_ x#", {{tkWord, "Put_Line2_"}, sp, {tkWord, "x"}, {tkDelimiter, "#"}}}),
    [](const testing::TestParamInfo<LexCase>& info) { return std::string(info.param.name); });

TEST(Lexer, EndOfTextIsEmptyAndRepeatsWithoutMoving)
{
    Lexer lexer;
    const std::string text = "A";
    // The text has one byte, so 2 is the first position past it. The stale kind and token show
    // that the call really overwrites both.
    std::size_t pos = 2;
    TTokenKind kind = tkWord;
    std::string_view token = "stale";
    for (int i = 0; i < 3; ++i) {
        lexer.GetToken(text, pos, kind, token);
        EXPECT_EQ(kind, tkEndOfText);
        EXPECT_EQ(token, "");
        EXPECT_EQ(pos, 2);
    }
    // A position far beyond the end must also give tkEndOfText and stay where it is, not be pulled
    // back to 2.
    pos = 100;
    lexer.GetToken(text, pos, kind, token);
    EXPECT_EQ(kind, tkEndOfText);
    EXPECT_EQ(pos, 100);
}

// A text longer than 2 GiB, without the memory: an anonymous mapping whose
// untouched pages read as zero bytes (blanks to the lexer) and cost nothing.
class HugeText {
public:
    // Does not throw when the mapping fails; the caller has to ask Mapped() before using Put or
    // Text.
    explicit HugeText(std::size_t size) : size_(size)
    {
        // MAP_NORESERVE asks the kernel not to set swap space aside for the whole size, since only
        // a few pages are ever written.
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not a null pointer, so it is turned into
        // nullptr here for Mapped() and the destructor to test.
        data_ = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
    }
    ~HugeText()
    {
        if (data_)
            ::munmap(data_, size_);
    }
    // The object owns its mapping, and a copy would unmap the same pages a second time. Declaring
    // these also keeps the compiler from adding move operations.
    HugeText(const HugeText&) = delete;
    HugeText& operator=(const HugeText&) = delete;

    bool Mapped() const { return data_ != nullptr; }
    // Copies without a bounds check: offset plus the length of bytes must stay within size_.
    void Put(std::size_t offset, std::string_view bytes) { std::memcpy(data_ + offset, bytes.data(), bytes.size()); }
    // The view points into the mapping and is valid only while this object lives.
    std::string_view Text() const { return {data_, size_}; }

private:
    std::size_t size_;
    char* data_ = nullptr;
};

TEST(Lexer, PositionsBeyondTwoGibibytesAreNotCut)
{
    // The shift is done in std::size_t because 1 << 31 does not fit a 32-bit int.
    constexpr std::size_t kTwoGiB = std::size_t{1} << 31;
    constexpr std::size_t kSize = kTwoGiB + 65536;
    HugeText huge(kSize);
    if (!huge.Mapped())
        GTEST_SKIP() << "no address space for a text of " << kSize << " bytes";
    // The first word runs across the 2 GiB mark, where a 32-bit position
    // would overflow.
    const std::size_t start = kTwoGiB - 3;
    huge.Put(start, "Count := Item'Last;");
    const std::string_view text = huge.Text();

    Lexer lexer;
    // Offsets into the mapping count from 0 but lexer positions from 1, hence the + 1.
    std::size_t pos = start + 1;
    TTokenKind kind;
    std::string_view token;
    std::vector<Tok> tokens;
    std::vector<std::size_t> positions;
    for (;;) {
        lexer.GetToken(text, pos, kind, token);
        if (kind == tkEndOfText)
            break;
        // A space token is recorded by its length, because the last one is a run of tens of
        // thousands of zero bytes that would be useless in a failure message.
        tokens.push_back({kind, kind == tkSpace ? std::to_string(token.size()) : std::string(token)});
        positions.push_back(pos);
    }
    // The statement written is 19 bytes long, so the blanks after it number 65536 + 3 - 19 =
    // 65520.
    const std::string trailingBlanks = std::to_string(kSize - start - 19);
    EXPECT_EQ(tokens, (std::vector<Tok>{{tkWord, "Count"}, {tkSpace, "1"}, {tkDelimiter, ":="}, {tkSpace, "1"},
                                        {tkWord, "Item"}, {tkDelimiter, "'"}, {tkWord, "Last"}, {tkDelimiter, ";"},
                                        {tkSpace, trailingBlanks}}));
    ASSERT_FALSE(positions.empty());
    // Count begins at position kTwoGiB - 2 and has five letters, which puts the position after it
    // at kTwoGiB + 3.
    EXPECT_EQ(positions.front(), kTwoGiB + 3);
    EXPECT_EQ(positions.back(), kSize + 1);
    EXPECT_EQ(pos, kSize + 1);

    // PrefixedToken looks ahead past the blank to ":=" and then goes back, so it must end at the
    // same position as the plain scan did after Count.
    std::string name;
    pos = start + 1;
    lexer.PrefixedToken(text, pos, kind, name);
    EXPECT_EQ(name, "Count");
    EXPECT_EQ(pos, kTwoGiB + 3);
}

TEST(Lexer, TheNameFlagCarriesOverToTheNextScanOfTheSameWindow)
{
    // The control: with the flag still false, the same text gives a character literal.
    Lexer fresh;
    EXPECT_EQ(LexAll(fresh, "'a';"), (std::vector<Tok>{{tkCharacter, "'a'"}, {tkDelimiter, ";"}}));

    Lexer window;
    const std::string earlier = "Count := Item";
    std::size_t pos = 1;
    TTokenKind kind;
    std::string_view token;
    // The five tokens are Count, a blank, ":=", a blank and Item. Reading one more would reach the
    // end of the text, which clears the flag this test is about.
    for (int i = 0; i < 5; ++i)  // stop right after the identifier Item
        window.GetToken(earlier, pos, kind, token);
    ASSERT_EQ(token, "Item");
    EXPECT_TRUE(window.PrevWasName);
    EXPECT_EQ(LexAll(window, "'a';"),
              (std::vector<Tok>{{tkDelimiter, "'"}, {tkWord, "a"}, {tkDelimiter, "'"}, {tkDelimiter, ";"}}));
}

// X is a name and would leave the flag set, as Item does in the test above; it is the read of
// tkEndOfText after it that resets the flag.
TEST(Lexer, ReadingToTheEndClearsTheNameFlag)
{
    Lexer lexer;
    LexAll(lexer, "X");
    EXPECT_FALSE(lexer.PrevWasName);
}

TEST(Lexer, NonSpaceTokenSkipsCommentsSpacesAndLineEnds)
{
    Lexer lexer;
    const std::string text = "  -- note\r\n\tBegin --x";
    std::size_t pos = 1;
    TTokenKind kind;
    std::string_view token;
    lexer.NonSpaceToken(text, pos, kind, token);
    EXPECT_EQ(kind, tkWord);
    EXPECT_EQ(token, "Begin");
    // Only a blank and a comment are left, so skipping them must run into the end of the text and
    // report that, not the comment.
    lexer.NonSpaceToken(text, pos, kind, token);
    EXPECT_EQ(kind, tkEndOfText);
    EXPECT_EQ(token, "");
}

// A row for one PrefixedToken call from position 1. The kind is that of the token that stopped the
// name, not of the name itself.
struct PrefixedCase {
    const char* name;
    std::string text;
    std::string token;
    std::size_t pos;  // after the call
    TTokenKind kind;
};

void PrintTo(const PrefixedCase& c, std::ostream* out) { *out << c.name; }

class PrefixedTokenTable : public testing::TestWithParam<PrefixedCase> {};

TEST_P(PrefixedTokenTable, ReadsTheDottedName)
{
    const PrefixedCase& c = GetParam();
    Lexer lexer;
    std::size_t pos = 1;
    TTokenKind kind = tkEndOfText;
    // Shows that the call replaces the string instead of appending to it; the rows that expect an
    // empty token depend on this.
    std::string token = "stale";
    lexer.PrefixedToken(c.text, pos, kind, token);
    EXPECT_EQ(token, c.token);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(kind, c.kind);
}

// In " Ada . Text_IO ;" the name ends at position 14, so the result is 15, the blank, while the
// kind already tells of the ";" at 16. The position goes back only when a name was complete: for
// "(X)" the parenthesis is consumed and the position is 2, and in "A.;" the ";" after the dot is
// consumed too, giving 4.
INSTANTIATE_TEST_SUITE_P(
    Lexer, PrefixedTokenTable,
    testing::Values(
        // The position stands on the blank before ";", the kind is that of ";".
        PrefixedCase{"LayoutBetweenThePartsIsDropped", " Ada . Text_IO ;", "Ada.Text_IO", 15, tkDelimiter},
        PrefixedCase{"TheKindIsThatOfTheLookAhead", "P is", "P", 2, tkWord},
        PrefixedCase{"ANonNameIsConsumed", "(X)", "", 2, tkDelimiter},
        PrefixedCase{"AnOperatorSymbolKeepsItsQuotes", "\"+\" (L", "\"+\"", 4, tkDelimiter},
        PrefixedCase{"AStrayDotIsSkipped", "A. . B;", "A.B", 7, tkDelimiter},
        PrefixedCase{"ADotBeforeANonNameEndsTheResult", "A.;", "A.", 4, tkDelimiter},
        PrefixedCase{"ADotAtTheEndOfText", "P.", "P.", 3, tkEndOfText},
        PrefixedCase{"AnEmptyText", "", "", 1, tkEndOfText}),
    [](const testing::TestParamInfo<PrefixedCase>& info) { return std::string(info.param.name); });

TEST(Lexer, PrefixedTokenLeavesTheFlagOfItsLookAhead)
{
    // The look-ahead after X reads the apostrophe as a tick, which clears the
    // flag; the position goes back, so the same apostrophe is read again
    // without the flag and now opens a character literal.
    Lexer lexer;
    const std::string text = "X 'a'";
    std::size_t pos = 1;
    TTokenKind kind;
    std::string name;
    lexer.PrefixedToken(text, pos, kind, name);
    ASSERT_EQ(name, "X");
    EXPECT_FALSE(lexer.PrevWasName);
    std::string_view token;
    // The position stands on the blank after X. Skipping it leaves the flag false, so the
    // apostrophe that the look-ahead took for a tick now starts 'a'.
    lexer.NonSpaceToken(text, pos, kind, token);
    EXPECT_EQ(kind, tkCharacter);
    EXPECT_EQ(token, "'a'");
}

// Only a whole word matches: "a" is a prefix of a reserved word, "begins" runs past one, and
// "begin " is not trimmed. The reserved words that Ada 2005 added are not in this list, although
// the reformatter's tests expect them in lower case.
TEST(Lexer, ReservedWordIgnoresAsciiCaseOnly)
{
    for (const char* word : {"BEGIN", "Begin", "begin", "at", "terminate", "PROTECTED", "xor"})
        EXPECT_TRUE(ReservedWord(word)) << word;
    for (const char* word : {"begins", "Integer", "", "a", "begin ", "interface", "overriding", "synchronized"})
        EXPECT_FALSE(ReservedWord(word)) << word;
}

// The hashed lookup against a plain search of the list, over every word, its
// prefixes, and every one-byte change of it by bytes that differ from a
// letter in bit 5 only or that lowering must leave alone.
TEST(Lexer, FindReservedWordAgreesWithASearchOfTheList)
{
    // The reference answer. It returns i + 1, so it holds only while the Reserved values follow
    // the order of kReservedWords, with 1 for the first word.
    const auto searched = [](std::string_view word) {
        const std::string lowered = LowerAscii(word);
        for (std::size_t i = 0; i < kReservedWords.size(); ++i)
            if (kReservedWords[i] == lowered)
                return static_cast<Reserved>(i + 1);
        return Reserved::None;
    };
    std::vector<std::string> words;
    for (const std::string_view reserved : kReservedWords) {
        const std::string word(reserved);
        // Runs one past the word's length: "at" gives the empty word, "a", "at" and "ats".
        for (std::size_t n = 0; n <= word.size() + 1; ++n)
            words.push_back((word + "s").substr(0, n));
        // Changes one position at a time, so that a lookup that skips comparing some byte of the
        // word is caught wherever that byte is.
        for (std::size_t i = 0; i < word.size(); ++i)
            for (const char c : std::string_view("@[`{_0\x01\x80\xC1\xE1", 10)) {
                std::string changed = word;
                changed[i] = c;
                words.push_back(changed);
                // The same letter in upper case, as "bEgin" from "begin", which must still be
                // found. The subtraction relies on the list holding lower-case letters only.
                changed[i] = static_cast<char>(word[i] - ('a' - 'A'));
                words.push_back(changed);
            }
    }
    for (const std::string& word : words)
        ASSERT_EQ(FindReservedWord(word), searched(word)) << word;
    // Going from word to value and back ties ReservedText to the same order as the lookup.
    for (std::size_t i = 0; i < kReservedWords.size(); ++i)
        EXPECT_EQ(ReservedText(FindReservedWord(kReservedWords[i])), kReservedWords[i]);
}

}  // namespace
