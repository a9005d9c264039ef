// Format detection and the decode/encode round trip, on bytes.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/qt_printers.h"
#include "textfile/text_file.h"

using platform::TextFileFormat;
using Encoding = TextFileFormat::Encoding;
using LineEnd = TextFileFormat::LineEnd;

namespace {

// One row of the format table: the bytes of a file, the format they should be detected as, and the
// text they should decode to.
struct FormatCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    QByteArray bytes;
    TextFileFormat format;
    QString text;
    // What encoding the text gives back, when it is not the original bytes.
    std::optional<QByteArray> reencoded;
    // GoogleTest finds this through the argument's type and prints the short name in place of the
    // row's contents.
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
};

TextFileFormat Format(Encoding encoding, bool bom, LineEnd lineEnd) { return {encoding, bom, lineEnd}; }

// Text has LF line ends whatever the bytes had. In the mixed row two CRLF outvote one LF, so
// encoding writes three CRLF; one of each is a tie and gives LF. In "a\r\r\nb\r\n" the first CR
// stands alone and the next pairs with the LF, giving "a\n\nb\n". The BOM literals are split
// before "a" because a is a hex digit and would be read into the escape \xBF. The row with a NUL
// passes its length of 4, as a plain literal would stop at the NUL.
const FormatCase kCases[] = {
    {"LfLinesStayLf", "a\nb\n", Format(Encoding::Utf8, false, LineEnd::LF), "a\nb\n", {}},
    {"CrLfLinesStayCrLf", "a\r\nb\r\n", Format(Encoding::Utf8, false, LineEnd::CRLF), "a\nb\n", {}},
    {"NoFinalLineEnd", "a\r\nb", Format(Encoding::Utf8, false, LineEnd::CRLF), "a\nb", {}},
    {"MixedTakesTheMostCommonLineEnd", "a\r\nb\r\nc\n", Format(Encoding::Utf8, false, LineEnd::CRLF),
     "a\nb\nc\n", QByteArray("a\r\nb\r\nc\r\n")},
    {"MixedTieIsLf", "a\r\nb\n", Format(Encoding::Utf8, false, LineEnd::LF), "a\nb\n", QByteArray("a\nb\n")},
    {"LoneCrIsALineEndWrittenAsLf", "a\rb\r", Format(Encoding::Utf8, false, LineEnd::LF), "a\nb\n",
     QByteArray("a\nb\n")},
    {"CrBeforeCrLfIsTwoLineEnds", "a\r\r\nb\r\n", Format(Encoding::Utf8, false, LineEnd::CRLF), "a\n\nb\n",
     QByteArray("a\r\n\r\nb\r\n")},
    {"BomIsDroppedAndKept", "\xEF\xBB\xBF" "a\r\n", Format(Encoding::Utf8, true, LineEnd::CRLF), "a\n", {}},
    {"SecondBomIsText", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", Format(Encoding::Utf8, true, LineEnd::LF),
     QString(QChar(0xFEFF)) + "a", {}},
    {"Utf8Text", "Pi : constant := 3.14; -- \xCF\x80\n", Format(Encoding::Utf8, false, LineEnd::LF),
     QString::fromUtf8("Pi : constant := 3.14; -- \xCF\x80\n"), {}},
    {"Latin1Text", "-- caf\xE9\n", Format(Encoding::Latin1, false, LineEnd::LF), QString::fromUtf8("-- caf\xC3\xA9\n"),
     {}},
    {"TruncatedUtf8IsLatin1", "\xE2\x82\r\n", Format(Encoding::Latin1, false, LineEnd::CRLF),
     QString::fromUtf8("\xC3\xA2\xC2\x82\n"), {}},
    {"OverlongUtf8IsLatin1", "\xC0\x80", Format(Encoding::Latin1, false, LineEnd::LF),
     QString::fromUtf8("\xC3\x80\xC2\x80"), {}},
    {"BomBeforeInvalidBytesIsLatin1", "\xEF\xBB\xBF\xFF", Format(Encoding::Latin1, false, LineEnd::LF),
     QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xBF"), {}},
    {"NulBytesSurvive", QByteArray("a\0b\n", 4), Format(Encoding::Utf8, false, LineEnd::LF),
     QStringView(u"a\0b\n", 4).toString(), {}},
    {"EmptyFile", "", Format(Encoding::Utf8, false, LineEnd::LF), "", {}},
};

class FormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, DetectsDecodesAndEncodesBack)
{
    const FormatCase& c = GetParam();
    const TextFileFormat format = TextFileFormat::Detect(c.bytes);
    EXPECT_EQ(format.encoding, c.format.encoding);
    EXPECT_EQ(format.hasBom, c.format.hasBom);
    EXPECT_EQ(format.lineEnd, c.format.lineEnd);
    // Decoding uses the detected format, not the expected one, so a wrong detection can also show
    // up as wrong text or bytes below.
    const QString text = format.Decode(c.bytes);
    EXPECT_EQ(text, c.text);
    // Rows without reencoded must give back their original bytes exactly; the others lose their
    // mixed or lone CR line ends.
    EXPECT_EQ(format.Encode(text), c.reencoded.value_or(c.bytes));
}

// The last argument names each test after its row, as in
// Files/FormatTable.DetectsDecodesAndEncodesBack/MixedTieIsLf.
INSTANTIATE_TEST_SUITE_P(Files, FormatTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(TextFileFormatEncode, NewTextGetsTheFormatsLineEndAndBom)
{
    const TextFileFormat crlfWithBom{Encoding::Utf8, true, LineEnd::CRLF};
    // Both LF become CRLF, the empty line included, and no line end is added after the final "y;".
    EXPECT_EQ(crlfWithBom.Encode("x;\n\ny;"), QByteArray("\xEF\xBB\xBF" "x;\r\n\r\ny;"));
    // A default-constructed format writes LF and no BOM.
    EXPECT_EQ(TextFileFormat{}.Encode("x;\n"), QByteArray("x;\n"));
}

TEST(TextFileFormatEncode, Latin1FileThatGainsACharacterOutsideLatin1IsWrittenAsUtf8)
{
    const TextFileFormat latin1{Encoding::Latin1, false, LineEnd::CRLF};
    EXPECT_EQ(latin1.Encode(QString::fromUtf8("caf\xC3\xA9\n")), QByteArray("caf\xE9\r\n"));
    // The euro sign has no Latin-1 code, so the whole text changes encoding: the \xE9 of the line
    // above becomes \xC3\xA9. The CRLF stays, and no BOM is added.
    EXPECT_EQ(latin1.Encode(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC\n")),
              QByteArray("caf\xC3\xA9 \xE2\x82\xAC\r\n"));
}

}  // namespace
