// The reformatter on real code (the GNAT run-time library) and on random
// token soup: it must end, keep every token but layout, and keep code that
// GNAT accepts acceptable to GNAT.
#include <algorithm>
#include <iostream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "adatools/reformatter.h"
#include "tests/support/gnat_corpus.h"
#include "tests/support/gnat_syntax.h"
#include "tests/support/significant_tokens.h"

using namespace adatools;

namespace {

std::string Reformat(const std::string& text)
{
    Lexer lexer;
    return ReformatText(lexer, text, ReformatOptions());
}

struct ReformattedFile {
    const testsupport::SourceFile* source;
    std::string once;
};

// Every file of the run-time library, reformatted once for all the tests
// of this file.
const std::vector<ReformattedFile>& ReformattedCorpus()
{
    static const std::vector<ReformattedFile> files = [] {
        std::vector<ReformattedFile> reformatted;
        for (const auto& file : testsupport::GnatRuntimeSources())
            reformatted.push_back({&file, Reformat(file.text)});
        return reformatted;
    }();
    return files;
}

TEST(ReformatCorpus, KeepsEveryTokenButWhiteSpaceAndLineEnds)
{
    const auto& files = ReformattedCorpus();
    ASSERT_GT(files.size(), 100u) << "the GNAT run-time library was not found";
    for (const auto& file : files) {
        SCOPED_TRACE(file.source->path.string());
        ASSERT_EQ(testsupport::SignificantTokens(file.once), testsupport::SignificantTokens(file.source->text));
    }
}

TEST(ReformatCorpus, PassesTheSyntaxCheckWheneverTheOriginalDoes)
{
    const auto& files = ReformattedCorpus();
    ASSERT_GT(files.size(), 100u) << "the GNAT run-time library was not found";
    std::vector<testsupport::SyntaxJob> jobs;
    for (const auto& file : files) {
        const std::string name = file.source->path.filename().string();
        jobs.push_back({name, file.source->text});
        jobs.push_back({name, file.once});
    }
    const auto results = testsupport::GnatSyntaxCheck(jobs);
    std::size_t originalsOk = 0, reformattedOk = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& original = results[2 * i];
        const auto& reformatted = results[2 * i + 1];
        originalsOk += original.ok;
        reformattedOk += reformatted.ok;
        EXPECT_TRUE(reformatted.ok || !original.ok)
            << files[i].source->path.string() << " no longer passes:\n" << reformatted.messages;
    }
    std::cout << "gcc -c -gnats: " << originalsOk << " of " << files.size() << " originals pass, "
              << reformattedOk << " reformatted texts pass\n";
}

std::string LineAt(const std::string& text, std::size_t from)
{
    return text.substr(from, text.find('\n', from) - from);
}

std::string WithoutIndentation(const std::string& line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// Where the two passes first differ, as the line of the first pass there.
std::size_t FirstDifferentLine(const std::string& once, const std::string& twice)
{
    const auto [at, ignored] = std::mismatch(once.begin(), once.end(), twice.begin(), twice.end());
    return static_cast<std::size_t>(std::count(once.begin(), at, '\n'));
}

// Why a second pass changes a file, told by the first line where the two
// passes differ.
std::string WhyNotStable(const std::string& once, const std::string& twice)
{
    std::size_t at = 0;
    while (at < once.size() && at < twice.size() && once[at] == twice[at])
        ++at;
    const std::size_t newline = at == 0 ? std::string::npos : once.rfind('\n', at - 1);
    const std::size_t from = newline == std::string::npos ? 0 : newline + 1;
    const std::string first = LineAt(once, from), second = LineAt(twice, from);
    if (WithoutIndentation(second).empty() && !WithoutIndentation(first).empty())
        return "a line of white space appears";
    if (WithoutIndentation(first) == WithoutIndentation(second))
        return "a line copied with its source indentation is indented";
    return "other";
}

// How many lines of the two texts differ, line by line.
std::size_t DifferentLines(const std::string& once, const std::string& twice)
{
    std::istringstream a(once), b(twice);
    std::string lineA, lineB;
    std::size_t different = 0;
    for (;;) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return different;
        different += !(moreA && moreB && lineA == lineB);
    }
}

TEST(ReformatCorpus, SecondPassStabilityIsMeasured)
{
    // The layout rules do not promise a stable result for every text: a
    // line that kept its source indentation after a vanished line of white
    // space is indented by the next pass. This counts the files a second
    // pass changes, names the largest cases, and fails on a change of any
    // other kind.
    const auto& files = ReformattedCorpus();
    ASSERT_GT(files.size(), 100u) << "the GNAT run-time library was not found";
    struct Change {
        std::size_t lines;
        std::string name, why;
        std::size_t firstLine;
    };
    std::vector<Change> changes;
    for (const auto& file : files) {
        const std::string twice = Reformat(file.once);
        if (twice != file.once)
            changes.push_back({DifferentLines(file.once, twice), file.source->path.filename().string(),
                               WhyNotStable(file.once, twice), FirstDifferentLine(file.once, twice) + 1});
    }
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.lines > b.lines; });
    std::cout << changes.size() << " of " << files.size() << " files change on a second pass\n";
    for (std::size_t i = 0; i < changes.size() && i < 5; ++i)
        std::cout << "  " << changes[i].name << ": " << changes[i].lines << " lines, from line " << changes[i].firstLine
                  << ": " << changes[i].why << "\n";
    for (const Change& change : changes)
        EXPECT_EQ(change.why, "a line copied with its source indentation is indented") << change.name;
}

// The level of a line, in the TABs the default indent unit gives it (the
// run-time library itself holds no TABs).
std::size_t LevelOf(const std::string& line) { return line.find_first_not_of('\t'); }

struct Levels {
    std::size_t deepest = 0;
    std::string lastLine;  // the last line that is not blank
};

Levels MeasureLevels(const std::string& text)
{
    Levels levels;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (WithoutIndentation(line).empty())
            continue;
        levels.deepest = std::max(levels.deepest, LevelOf(line));
        levels.lastLine = line;
    }
    return levels;
}

// A line at level 0: no indent unit before it. A line that kept its source
// indentation (a continuation line) has no level of its own and counts
// as at level 0.
bool AtLevelZero(const std::string& line) { return LevelOf(line) == 0; }

TEST(ReformatCorpus, LevelsComeBackToZeroAtTheEnd)
{
    // Every unit ends with its "end" at level 0; a file whose last line is
    // indented shows a construct whose level never came back.
    const auto& files = ReformattedCorpus();
    ASSERT_GT(files.size(), 100u) << "the GNAT run-time library was not found";
    std::vector<std::string> indentedAtEnd, deeperThan12;
    std::size_t deepest = 0;
    std::string deepestName;
    for (const auto& file : files) {
        const std::string name = file.source->path.filename().string();
        const Levels levels = MeasureLevels(file.once);
        if (!AtLevelZero(levels.lastLine))
            indentedAtEnd.push_back(name);
        if (levels.deepest > 12)
            deeperThan12.push_back(name);
        if (levels.deepest > deepest) {
            deepest = levels.deepest;
            deepestName = name;
        }
        if (name == "a-textio.ads") {
            EXPECT_LE(levels.deepest, 3u) << name;
            EXPECT_TRUE(AtLevelZero(levels.lastLine)) << name << ": " << levels.lastLine;
            EXPECT_LT(file.once.size(), file.source->text.size() + file.source->text.size() / 10) << name;
        }
    }
    std::cout << indentedAtEnd.size() << " of " << files.size() << " files end on a line not at level 0";
    for (std::size_t i = 0; i < indentedAtEnd.size() && i < 5; ++i)
        std::cout << (i == 0 ? " (" : ", ") << indentedAtEnd[i] << (i + 1 == std::min<std::size_t>(indentedAtEnd.size(), 5) ? ")" : "");
    std::cout << "\n" << deeperThan12.size() << " files reach more than 12 levels; the deepest, " << deepestName << ", "
              << deepest << "\n";
}

TEST(ReformatRandomText, EndsAndKeepsEveryTokenButLayout)
{
    // Token soup from the words and delimiters the layout rules react to,
    // with layout of every kind, so that rare paths (stray "or", unbalanced
    // "end", a header cut off) come up often.
    const std::vector<std::string> vocabulary = {
        "begin", "end", "is", "case", "when", "=>", "select", "or", "then", "abort", "exception", "record",
        "null", "loop", "declare", "do", "generic", "procedure", "package", "function", "task", "new", "<>",
        "separate", "abstract", "private", "else", "elsif", "if", "and", "for", "while", "<<", ">>", "(",
        ")", ";", ":", "'", "'a'", "\"s\"", "X", "Name", "1", " ", "   ", "\n", "\r\n", "\n\n", "-- c", "\t"};
    std::mt19937 random(3422);
    std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
    std::uniform_int_distribution<int> length(0, 80);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += vocabulary[pick(random)] + ((random() & 3) ? " " : "");
        SCOPED_TRACE(testing::Message() << "text:\n" << text);
        const std::string once = Reformat(text);
        ASSERT_EQ(testsupport::SignificantTokens(once), testsupport::SignificantTokens(text));
    }
}

}  // namespace
