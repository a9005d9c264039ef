#include "editor_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace editor {

QString EditorText(const QPlainTextEdit& edit)
{
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::string ToolBytes(const QString& text) { return text.toUtf8().toStdString(); }

QString FromToolBytes(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace editor
