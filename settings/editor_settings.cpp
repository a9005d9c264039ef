/*
 * Moves the shared editor settings between an EditorSettings value and four entries of the store's
 * "Settings" group. Reading brings both sizes into range; writing does not, so an out-of-range
 * size is corrected at the next read. Writing changes the store's values in memory, and
 * SettingsStore::Flush puts them in the file.
 */
#include "settings/editor_settings.h"

#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace platform {
namespace {

const QString kSettings = QStringLiteral("Settings");

}  // namespace

std::string EditorSettings::IndentUnit() const { return MakeIndentUnit(useTabs, tabSize); }

QFont EditorSettings::DefaultFont()
{
    QFont font(QStringLiteral("Courier"), 10);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

EditorSettings ReadEditorSettings(const SettingsStore& store, int largestFontSize)
{
    EditorSettings settings;
    settings.tabSize = UsableTabSize(store.ReadInteger(kSettings, QStringLiteral("TabSize"), 2));
    settings.useTabs = store.ReadBool(kSettings, QStringLiteral("UseTabs"), true);
    // Only family and size are replaced, so the fixed pitch and style hint from DefaultFont stay.
    settings.font.setFamily(store.ReadString(kSettings, QStringLiteral("FontName"), QStringLiteral("Courier")));
    settings.font.setPointSize(
        UsableFontSize(store.ReadInteger(kSettings, QStringLiteral("FontSize"), 10), largestFontSize));
    return settings;
}

void WriteEditorSettings(SettingsStore& store, const EditorSettings& settings)
{
    store.WriteInteger(kSettings, QStringLiteral("TabSize"), settings.tabSize);
    store.WriteBool(kSettings, QStringLiteral("UseTabs"), settings.useTabs);
    store.WriteString(kSettings, QStringLiteral("FontName"), settings.font.family());
    // The size is read back as a whole number, so 10.5 points is stored as 11.
    store.WriteInteger(kSettings, QStringLiteral("FontSize"), qRound(settings.font.pointSizeF()));
}

}  // namespace platform
