// The settings every editor shares, as one value: read from the settings
// store once at start-up, edited by the Options dialog, written back once at
// close.
#pragma once

#include <string>

#include <QFont>

namespace platform {

class SettingsStore;

struct EditorSettings {
    QFont font = DefaultFont();  // fixed pitch
    int tabSize = 2;             // width of a tab stop in character columns
    bool useTabs = true;         // indentation is made of TAB characters

    // The text of one indentation step: a TAB when useTabs, else tabSize
    // blanks (empty for 0).
    std::string IndentUnit() const;

    bool operator==(const EditorSettings&) const = default;

    // Courier, 10 points, fixed pitch.
    static QFont DefaultFont();
};

// The values "TabSize", "UseTabs", "FontName" and "FontSize" of the group
// "Settings", each missing or malformed one giving its default. A font size
// is held to 1 ... largestFontSize points, a tab size to 0 ... 99.
EditorSettings ReadEditorSettings(const SettingsStore& store, int largestFontSize);
void WriteEditorSettings(SettingsStore& store, const EditorSettings& settings);

}  // namespace platform
