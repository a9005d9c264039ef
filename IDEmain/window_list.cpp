/*
 * Makes and takes apart the numbered captions as plain text. An entry is known only by the digit
 * after its first character, so a fixed menu item must not have one there.
 */
#include "IDEmain/window_list.h"

#include "IDEmain/recent_files.h"

namespace idemain {

std::string WindowEntryCaption(int n, const std::string& editorCaption)
{
    return "&" + std::to_string(n) + " " + EscapeAccessKeys(editorCaption);
}

bool IsWindowEntry(const std::string& menuCaption)
{
    return menuCaption.size() >= 2 && menuCaption[1] >= '0' && menuCaption[1] <= '9';
}

std::string EntryNumber(const std::string& entryCaption)
{
    const auto blank = entryCaption.find(' ');
    // In "&12 main.adb" the blank is at 3, so two characters from position 1 give "12".
    return entryCaption.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
}

std::vector<std::string> RenumberWindowList(const std::vector<std::string>& menuCaptions)
{
    std::vector<std::string> result;
    result.reserve(menuCaptions.size());
    int n = 0;
    for (const std::string& caption : menuCaptions) {
        if (!IsWindowEntry(caption)) {
            result.push_back(caption);
            continue;
        }
        // Only the first blank ends the number, so blanks in the editor's caption survive; its
        // doubled "&" is copied, not doubled again.
        const auto blank = caption.find(' ');
        const std::string rest = blank == std::string::npos ? std::string() : caption.substr(blank + 1);
        result.push_back("&" + std::to_string(++n) + " " + rest);
    }
    return result;
}

}  // namespace idemain
