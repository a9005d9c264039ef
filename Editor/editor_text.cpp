#include "editor_text.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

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
    const QTextDocument& document = *edit.document();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(document.characterCount()));
    const QTextBlock first = document.begin();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block != first)
            bytes += '\n';
        const QByteArray line = block.text().toUtf8();
        bytes.append(line.constData(), static_cast<std::size_t>(line.size()));
    }
    return bytes;
}

QString FromToolBytes(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace editor
