/*
 * Reads a text file under the no-memory guard, with two separate outcomes: the guard's result says
 * whether memory sufficed, and the optional whether the file could be read.
 */
#include "Editor/source_file_read.h"

#include "platform/memory_guard.h"
#include "platform/message_dlg.h"

namespace editor {

std::optional<platform::TextFileContents> ReadSourceFile(const QString& path, const QString& verb)
{
    std::optional<platform::TextFileContents> contents;
    platform::ReadError error;
    const bool fits = platform::RunOrReportNoMemory(QStringLiteral("%1 \"%2\"").arg(verb, path), [&] {
        contents = platform::ReadTextFile(path, &error);
        if (contents)
            platform::RequireFreeMemory(platform::DocumentFootprint(contents->text));
    });
    // contents may already hold the text when RequireFreeMemory fails, so nullopt is returned
    // explicitly.
    if (!fits)
        return std::nullopt;
    if (!contents)
        platform::MessageDlg(platform::ReadErrorMessage(path, error), platform::MsgKind::Error, platform::mbOK);
    return contents;
}

}  // namespace editor
