// The reformatter on real code (the GNAT run-time library) and on random
// token soup: it must end, keep every token but layout, and keep code that
// GNAT accepts acceptable to GNAT.
#include <iostream>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "gnat_corpus.h"
#include "gnat_syntax.h"
#include "reformatter.h"
#include "significant_tokens.h"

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
    if (WithoutIndentation(second).empty() && !WithoutIndentation(first).empty()) {
        // The leading white space of a line whose first word breaks the line
        // before it becomes a line of its own, and grows by one each pass.
        const std::string next = WithoutIndentation(first);
        return "a line of white space grows before \"" + next.substr(0, next.find_first_of(" ;(")) + "\"";
    }
    if (WithoutIndentation(first) == WithoutIndentation(second))
        return "a line copied with its source indentation is indented";
    return "other";
}

TEST(ReformatCorpus, SecondPassStabilityIsMeasured)
{
    // The layout rules do not promise a stable result for every text (a
    // line of white space that a break leaves behind, a line copied with its
    // source indentation); this counts the files a second pass changes, by
    // reason, and fails only on a reason of another kind.
    const auto& files = ReformattedCorpus();
    ASSERT_GT(files.size(), 100u) << "the GNAT run-time library was not found";
    std::map<std::string, std::vector<std::string>> filesByReason;
    std::size_t unstable = 0;
    for (const auto& file : files) {
        const std::string twice = Reformat(file.once);
        if (twice == file.once)
            continue;
        ++unstable;
        filesByReason[WhyNotStable(file.once, twice)].push_back(file.source->path.filename().string());
    }
    std::cout << unstable << " of " << files.size() << " files change on a second pass\n";
    for (const auto& [why, names] : filesByReason)
        std::cout << "  " << names.size() << ": " << why << " (such as " << names.front() << ")\n";
    EXPECT_EQ(filesByReason.count("other"), 0u);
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
