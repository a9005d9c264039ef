// The body generator over the package specifications of the GNAT run-time
// library: every body it generates must pass GNAT's own syntax check.
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "adatools/body_generator.h"
#include "adatools/unit_filename.h"
#include "tests/support/gnat_corpus.h"
#include "tests/support/gnat_syntax.h"

using namespace adatools;

namespace {

// The name the body is checked under: that of the real body beside the
// specification (a-direct.ads, a-direct.adb). Note: GNAT takes the run-time
// library's own short file names for predefined units and accepts Ada 2022
// syntax there (the [others => True] of Ada.Directories), so a body that
// copies such a profile passes only under that name, as its specification
// does.
std::string BodyFileName(const std::filesystem::path& spec)
{
    return spec.stem().string() + ".adb";
}

TEST(BodyGeneratorCorpus, EveryGeneratedBodyPassesGnatSyntaxCheck)
{
    std::size_t specs = 0;
    std::size_t noBody = 0;
    std::vector<testsupport::SyntaxJob> jobs;
    for (const auto& file : testsupport::GnatRuntimeSources()) {
        Lexer lexer;
        const std::string specName = GetFilename(lexer, file.text);
        if (!specName.ends_with(".ads"))
            continue;
        ++specs;
        const GeneratedBody result = GenerateBodyText(lexer, file.text, "   ");
        if (result.outcome == BodyOutcome::NoBodyNeeded) {
            ++noBody;
            continue;
        }
        ASSERT_EQ(result.outcome, BodyOutcome::Generated) << file.path;
        jobs.push_back({BodyFileName(file.path), result.body});
    }
    ASSERT_GT(specs, 100u) << "the GNAT run-time library was not found";
    const auto results = testsupport::GnatSyntaxCheck(jobs);
    std::size_t passed = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (results[i].ok) {
            ++passed;
            continue;
        }
        ADD_FAILURE() << jobs[i].fileName << ":\n" << results[i].messages;
    }
    std::cout << "specifications " << specs << ", bodies generated " << jobs.size() << ", no body needed "
              << noBody << ", passing gcc -c -gnats " << passed << "\n";
}

}  // namespace
