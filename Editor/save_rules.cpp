/*
 * Works out from plain strings whether a save needs a warning or a new name, where its dialog
 * starts, and how the questions read. SaveWarning and SaveNeedsNewName both lower the base name
 * before comparing it with inferred. inferred is compared as given, so one with capitals would
 * never match.
 */
#include "save_rules.h"

#include "lexer.h"

namespace editor {

std::string FileBaseNameLower(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    return adatools::LowerAscii(slash == std::string::npos ? fileName : fileName.substr(slash + 1));
}

std::optional<std::string> SaveWarning(const std::string& fileName, const std::string& inferred)
{
    const std::string name = FileBaseNameLower(fileName);
    const std::string quoted = fileName.empty() ? std::string() : "\"" + name + "\" ";
    // Tested before the mismatch, so an untitled editor with no unit still gets this warning;
    // quoted is then empty and brings no stray blank.
    if (inferred.empty())
        return "File " + quoted + "does not appear to be a valid Ada unit -- can't infer correct filename";
    if (!name.empty() && name != inferred)
        return "Filename " + quoted + "does not match unit name (should be \"" + inferred + "\")";
    return std::nullopt;
}

bool SaveNeedsNewName(const std::string& fileName, const std::string& inferred)
{
    return fileName.empty() || inferred != FileBaseNameLower(fileName);
}

namespace {

// The folder part of a full file name: everything before its last "/", or
// "/" itself for a file at the top.
std::string FolderOf(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return {};
    // For "/a.adb" the slash is at 0 and substr would give an empty text, which SaveAsFolder takes
    // as no folder.
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

}  // namespace

std::string SaveAsFolder(const std::string& fileName, const std::string& mostRecentFile,
                         const std::string& currentDir)
{
    // A name without a "/" has no folder either, so it too passes the choice on to the next
    // candidate.
    for (const std::string* name : {&fileName, &mostRecentFile}) {
        if (const std::string folder = FolderOf(*name); !folder.empty())
            return folder;
    }
    return currentDir;
}

int SaveFilterIndex(const std::string& proposedName)
{
    const std::string spec = ".ads";
    // The size test comes first because the subtraction would wrap for a name shorter than ".ads".
    // The comparison is case-sensitive: "A.ADS" gives 0.
    const bool isSpec = proposedName.size() >= spec.size() &&
                        proposedName.compare(proposedName.size() - spec.size(), spec.size(), spec) == 0;
    return isSpec ? 1 : 0;
}

std::string CloseQuestion(const std::string& caption) { return "Save " + caption + " before closing?"; }

std::string ReloadQuestion(const std::string& fileName)
{
    return fileName + " has been changed on disk. Reload it and lose your changes?";
}

std::string SaveOverQuestion(const std::string& fileName)
{
    return fileName + " has been changed on disk since it was opened. Save over it?";
}

std::string DeletedNotice(const std::string& fileName)
{
    return fileName + " has been deleted from the disk. The editor keeps its text, and Save writes the file again.";
}

}  // namespace editor
