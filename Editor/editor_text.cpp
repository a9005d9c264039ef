#include "editor_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace editor {
namespace {

platform::TextFileFormat ToolFormat(const platform::TextFileFormat& format)
{
    platform::TextFileFormat tool = format;
    tool.hasBom = false;
    tool.lineEnd = platform::TextFileFormat::LineEnd::LF;
    return tool;
}

}  // namespace

QString EditorText(const QPlainTextEdit& edit)
{
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::string ToolBytes(const platform::TextFileFormat& format, const QString& text)
{
    return ToolFormat(format).Encode(text).toStdString();
}

QString FromToolBytes(const platform::TextFileFormat& format, const std::string& bytes)
{
    return ToolFormat(format).Decode(QByteArray::fromStdString(bytes));
}

}  // namespace editor
