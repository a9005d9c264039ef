// The lexer on real code and on garbage: it must give every byte back.
#include <cctype>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "adatools/lexer.h"
#include "tests/support/gnat_corpus.h"

using namespace adatools;

namespace {

// For the kinds that take a run of bytes: whether a byte belongs to the run.
bool InRun(TTokenKind kind, unsigned char c)
{
    const bool word = std::isalnum(c) || c == '_';
    switch (kind) {
    case tkWord: return word;
    case tkNumber: return word || (c != 0 && std::strchr("#:.+-", c) != nullptr);
    case tkSpace: return c <= 32 && c != '\r' && c != '\n';
    case tkLineEnd: return c == '\r' || c == '\n';
    case tkComment: return c != '\r' && c != '\n';
    default: return true;
    }
}

// A run token holds only bytes of its run, and the byte after it is not one
// (the round trip alone would not notice a run cut in two).
void ExpectWholeRun(std::string_view text, std::size_t begin, std::size_t size, TTokenKind kind)
{
    if (kind != tkWord && kind != tkNumber && kind != tkSpace && kind != tkLineEnd && kind != tkComment)
        return;
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = begin + 1; i < begin + size; ++i)
        ASSERT_TRUE(InRun(kind, at(i))) << "byte " << i << " in a " << TokenKindName(kind);
    const std::size_t after = begin + size;
    if (after < text.size()) {
        ASSERT_FALSE(InRun(kind, at(after))) << "a " << TokenKindName(kind) << " ends early at byte " << after;
    }
}

// Scans text from position 1 to tkEndOfText and checks the lexer's contract:
// the tokens join to the text, none is empty but the last, the position
// moves by the token's length, and the scan ends.
void ExpectLosslessScan(const std::string& text, Lexer& lexer)
{
    std::string joined;
    std::size_t pos = 1;
    TTokenKind kind;
    std::string_view token;
    for (std::size_t tokens = 0; tokens <= text.size(); ++tokens) {
        const std::size_t before = pos;
        lexer.GetToken(text, pos, kind, token);
        if (kind == tkEndOfText) {
            ASSERT_TRUE(token.empty());
            ASSERT_EQ(pos, before);
            ASSERT_EQ(joined, text);
            return;
        }
        ASSERT_FALSE(token.empty()) << "at position " << before;
        ASSERT_EQ(pos - before, token.size()) << "at position " << before;
        ASSERT_EQ(text.compare(before - 1, token.size(), token), 0);
        ASSERT_NO_FATAL_FAILURE(ExpectWholeRun(text, before - 1, token.size(), kind));
        joined += token;
    }
    FAIL() << "more tokens than bytes: the scan does not end";
}

TEST(LexerCorpus, EveryRuntimeLibraryFileRoundTrips)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    ASSERT_GT(sources.size(), 100u) << "the GNAT run-time library was not found";
    for (const auto& file : sources) {
        SCOPED_TRACE(file.path.string());
        Lexer lexer;
        ExpectLosslessScan(file.text, lexer);
        if (HasFatalFailure())
            return;
    }
}

TEST(LexerCorpus, RandomAndTruncatedBytesRoundTrip)
{
    std::mt19937 random(20261222);
    // Bytes biased towards the characters the rules treat specially.
    const std::string special = "\"%'-.:<=>*/()#_+\r\n\t aZ09\x80\xFF";
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 64);
    Lexer lexer;  // one lexer for all, so the flag carries over as in a window
    for (int i = 0; i < 4000; ++i) {
        std::string text(length(random), '\0');
        for (char& c : text)
            c = static_cast<char>((random() & 1) ? special[pick(random)] : anyByte(random));
        SCOPED_TRACE(testing::Message() << "case " << i);
        ExpectLosslessScan(text, lexer);
        ExpectLosslessScan(text.substr(0, text.size() / 2), lexer);
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
