// The rules an editor applies when it saves or closes: the file name that
// the unit in the text asks for, and the texts of the questions it asks,
// also when its file has changed on disk behind it.
#pragma once

#include <optional>
#include <string>

namespace editor {

// The part of fileName after its last "/", with the ASCII letters lowered.
std::string FileBaseNameLower(const std::string& fileName);

// The warning shown before a modified text is saved, or nothing. inferred is
// the file name the unit asks for, empty when the text holds no unit:
//   no unit:   File "main.adb" does not appear to be a valid Ada unit -- can't infer correct filename
//   mismatch:  Filename "main.adb" does not match unit name (should be "hello.adb")
// An untitled editor (fileName empty) leaves out the quoted name and is
// never warned of a mismatch.
std::optional<std::string> SaveWarning(const std::string& fileName, const std::string& inferred);

// True when Save must go through Save As: the editor is untitled, or its file
// name is not the one its unit asks for (a text with no unit included).
bool SaveNeedsNewName(const std::string& fileName, const std::string& inferred);

// The index of the filter that the Save As dialog starts with: 1 (Ada
// specifications) for a proposed name ending in ".ads", else 0 (Ada bodies).
int SaveFilterIndex(const std::string& proposedName);

// The folder the Save As dialog starts in: the file's own folder; for an
// untitled editor (fileName empty) the folder of mostRecentFile, the head of
// the recent files; when that is empty too, currentDir.
std::string SaveAsFolder(const std::string& fileName, const std::string& mostRecentFile,
                         const std::string& currentDir);

// "Save " + caption + " before closing?"
std::string CloseQuestion(const std::string& caption);

// What an editor says when the file fileName has changed on disk behind it:
//   the text modified, at activation: "FILE has been changed on disk. Reload it and lose your changes?"
//   at Save:                          "FILE has been changed on disk since it was opened. Save over it?"
//   the file gone:                    "FILE has been deleted from the disk. ..."
std::string ReloadQuestion(const std::string& fileName);
std::string SaveOverQuestion(const std::string& fileName);
std::string DeletedNotice(const std::string& fileName);

}  // namespace editor
