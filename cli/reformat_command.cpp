// `reformat`: the reformatter on files, to standard output or in place.
#include <iostream>
#include <string_view>
#include <utility>

#include "adatools/reformatter.h"
#include "cli/commands.h"
#include "cli/option_parsing.h"
#include "cli/source_input.h"
#include "fileio/file_replace.h"

namespace cli {
namespace {

struct ReformatCall {
    adatools::ReformatOptions options;
    bool inPlace = false;
    std::vector<std::string> files;
};

adatools::IdentifierStyle StyleFrom(const std::string& value)
{
    if (value == "mixed")
        return adatools::styleMixedCase;
    if (value == "upper")
        return adatools::styleUpperCase;
    if (value == "lower")
        return adatools::styleLowerCase;
    if (value == "none")
        return adatools::styleNoChange;
    throw CommandFailure("unknown style '" + value + "' (mixed, upper, lower or none)");
}

ReformatCall ParseReformatCall(const std::vector<std::string>& args)
{
    ReformatCall call;
    const auto handleOption = [&call](const std::vector<std::string>& all, std::size_t& at) {
        const std::string& arg = all[at];
        if (IsOption(arg, "--indent"))
            call.options.indentUnit = IndentUnitFromOption(OptionValue(all, at, "--indent"));
        else if (IsOption(arg, "--style"))
            call.options.identStyle = StyleFrom(OptionValue(all, at, "--style"));
        else if (arg == "--no-keep-capitals")
            call.options.keepCapitals = false;
        else if (arg == "-i")
            call.inPlace = true;
        else
            RejectOption(all, at);
    };
    call.files = ParseArguments(args, handleOption);
    if (call.files.empty())
        throw CommandFailure("missing FILE argument");
    if (call.inPlace)
        for (const std::string& file : call.files)
            if (file == "-")
                throw CommandFailure("-i cannot replace standard input");
    return call;
}

// Throws CommandFailure naming path and the reason when ReplaceFile would
// refuse it, or when an in-place write of it was cut short: the file may be
// partly new and partly old, and reformatting it would make that final,
// so the backup holding its earlier contents is named and nothing written.
void CheckReplaceable(const std::string& path)
{
    if (const std::string refusal = fileio::RefusalToReplace(path); !refusal.empty())
        throw CommandFailure(path + ": " + refusal);
    if (const std::vector<std::string> backups = fileio::LeftBackups(path); !backups.empty())
        throw CommandFailure(path + ": a save of it was interrupted; its earlier contents are in " + backups.front() +
                         " (put them back or remove that file, then run again)");
}

// Throws CommandFailure naming path and the reason when the file cannot be
// replaced; it is then as it was.
void ReplaceInPlace(const std::string& path, const std::string& bytes)
{
    if (const std::string reason = fileio::ReplaceFile(path, bytes); !reason.empty())
        throw CommandFailure(path + ": " + reason);
}

// Writes each text reformatted on standard output, a piece at a time from
// where the reformatter makes it.
void PrintReformatted(const std::vector<SourceText>& texts, const adatools::ReformatOptions& options)
{
    const adatools::PieceWriter write = [](std::string_view piece) {
        std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    };
    for (const SourceText& text : texts) {
        adatools::Lexer lexer;
        adatools::ReformatTextInPieces(lexer, text.View(), options, write);
    }
}

// Every result is made and compared before the first file is replaced: a
// file named twice, or through another hard link, is written in place, and
// its mapped text would change under a later reading of it.
void ReplaceChanged(const ReformatCall& call, const std::vector<SourceText>& texts)
{
    std::vector<std::pair<std::size_t, std::string>> changed;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        adatools::Lexer lexer;
        std::string result = adatools::ReformatText(lexer, texts[i].View(), call.options);
        if (result != texts[i].View())
            changed.emplace_back(i, std::move(result));
    }
    for (const auto& [file, result] : changed)
        ReplaceInPlace(call.files[file], result);
}

}  // namespace

int RunReformat(const std::vector<std::string>& args)
{
    const ReformatCall call = ParseReformatCall(args);
    // Every file is checked and read before any is written, so a file that
    // cannot be replaced or read stops the command before it has changed
    // anything.
    if (call.inPlace)
        for (const std::string& file : call.files)
            CheckReplaceable(file);
    std::vector<SourceText> texts;
    for (const std::string& file : call.files)
        texts.push_back(ReadSource(file));
    if (call.inPlace)
        ReplaceChanged(call, texts);
    else
        PrintReformatted(texts, call.options);
    return exitOk;
}

}  // namespace cli
