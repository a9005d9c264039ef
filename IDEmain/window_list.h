// Captions of the Window menu's list of editors: "&" + number + " " + caption.
#pragma once

#include <string>
#include <vector>

namespace idemain {

// The entry caption for number n and an editor caption (its "&" doubled).
std::string WindowEntryCaption(int n, const std::string& editorCaption);

// True for an entry of the list: its second character is a digit. The fixed
// items of the Window menu ("&Tile", "&Error Messages" ...) are not.
bool IsWindowEntry(const std::string& menuCaption);

// The number part of an entry: from its second character up to its first blank.
std::string EntryNumber(const std::string& entryCaption);

// Renumbers the entries among menuCaptions 1, 2, 3 ... from the top, each
// keeping the text after its first blank; other captions stay as they are.
std::vector<std::string> RenumberWindowList(const std::vector<std::string>& menuCaptions);

}  // namespace idemain
