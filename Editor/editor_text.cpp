#include "editor_text.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextDocument>

#include "platform/memory_guard.h"

namespace editor {

QString EditorText(const QPlainTextEdit& edit)
{
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool HoldsCharactersTheEditorCannotKeep(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return code == 0x2028 || code == 0x2029 || code == 0xFDD0 || code == 0xFDD1;
    });
}

std::string ToolBytes(const QPlainTextEdit& edit)
{
    // Note: the document's own copy of its text is made in the GUI module,
    // which does not check its allocations; the room for it is asked for
    // first, so that running out of memory throws here instead.
    platform::RequireFreeMemory(sizeof(QChar) * static_cast<std::size_t>(edit.document()->characterCount()));
    const QString text = EditorText(edit);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Converted a piece at a time, so that only one piece of UTF-8 stands
    // beside the two copies of the text; a piece never ends between the two
    // halves of a surrogate pair.
    constexpr qsizetype kPiece = 1 << 16;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = std::min(text.size(), at + kPiece);
        if (end < text.size() && text.at(end - 1).isHighSurrogate())
            ++end;
        const QByteArray piece = QStringView(text).sliced(at, end - at).toUtf8();
        bytes.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        at = end;
    }
    return bytes;
}

QString FromToolBytes(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace editor
