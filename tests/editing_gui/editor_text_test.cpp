// The editor's text as the Ada tools are given it, and back.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "Editor/editor_text.h"
#include "tests/support/offscreen_app.h"

namespace editor {
namespace {

// Lines of letters beyond ASCII, a no-break space and a character outside
// the basic plane whose two halves stand on either side of 65536 UTF-16
// units, the point where the text is converted in pieces.
QString TextAcrossPieces()
{
    QString text = QStringLiteral("Caf\u00e9 := \"\u20ac\u00a0\";\n");
    while (text.size() < (1 << 16) - 1)
        text += QStringLiteral("   X := 1;\n");
    text.truncate((1 << 16) - 1);
    text += QString::fromUcs4(U"\U0001D49C") + QStringLiteral("\nend;");
    return text;
}

TEST(EditorText, ToolBytesAreTheLinesInUtf8WithLineEndsAndComeBackTheSame)
{
    QPlainTextEdit edit;
    const QString text = TextAcrossPieces();
    edit.setPlainText(text);
    const QByteArray expected = text.toUtf8();
    const std::string bytes = ToolBytes(edit);
    EXPECT_EQ(bytes, std::string(expected.constData(), static_cast<std::size_t>(expected.size())));
    EXPECT_EQ(FromToolBytes(bytes), EditorText(edit));
    EXPECT_EQ(FromToolBytes(bytes), text);
}

}  // namespace
}  // namespace editor
