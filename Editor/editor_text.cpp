#include "editor_text.h"

#include <algorithm>

#include <QPlainTextEdit>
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

std::string ToolBytes(const QString& text) { return text.toUtf8().toStdString(); }

QString FromToolBytes(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace editor
