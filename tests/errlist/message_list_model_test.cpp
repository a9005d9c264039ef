/*
 * Checks the two texts made from a message line: ShownText, cut to kShownCharacters UTF-16 units
 * and an ellipsis, and LineText, the whole line. Both read the bytes as UTF-8, or as Latin-1 when
 * they are not valid UTF-8. Long lines are built by repeating a byte sequence, so that the limit
 * can fall inside a character.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrList/message_list_model.h"

namespace {

using errlist::kShownCharacters;

struct ShownCase {
    const char* name;
    std::string line;
    QString shown;
};

const QChar kEllipsis(0x2026);

std::string Times(int count, const std::string& piece)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += piece;
    return text;
}

TEST(ShownTextTest, ShowsTheFirstCharactersOfALongLineInItsEncoding)
{
    const QString e = QStringLiteral("\u00e9");
    const QString han = QStringLiteral("\u6f22");
    const QString face = QStringLiteral("\U0001F600");
    // In the pair case the leading "a" shifts the pairs by one unit: with a limit of 10, "a" and
    // four pairs make 9 units and a fifth pair would make 11, so the text stops one unit short.
    const ShownCase cases[] = {
        {"short UTF-8", "x.adb:1:1: caf\xc3\xa9", "x.adb:1:1: caf" + e},
        {"short Latin-1", "x.adb:1:1: caf\xe9", "x.adb:1:1: caf" + e},
        {"exactly the shown length", std::string(kShownCharacters, 'a'), QString(kShownCharacters, 'a')},
        {"one more", std::string(kShownCharacters + 1, 'a'), QString(kShownCharacters, 'a') + kEllipsis},
        // Three bytes a character: the byte limit falls inside a character.
        {"long UTF-8 cut at a character", Times(6000, "\xe6\xbc\xa2"), han.repeated(kShownCharacters) + kEllipsis},
        // Two UTF-16 units a character: the cut does not split a pair.
        {"long, outside the basic plane", "a" + Times(5000, "\xf0\x9f\x98\x80"),
         "a" + face.repeated((kShownCharacters - 2) / 2) + kEllipsis},
        {"long Latin-1", Times(kShownCharacters + 5, "\xe9"), e.repeated(kShownCharacters) + kEllipsis},
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(errlist::ShownText(c.line), c.shown) << c.name;
}

TEST(LineTextTest, DecodesTheWholeLineAsUtf8ElseLatin1)
{
    const std::string longUtf8 = Times(kShownCharacters, "\xc3\xa9") + "!";
    EXPECT_EQ(errlist::LineText(longUtf8), QStringLiteral("\u00e9").repeated(kShownCharacters) + "!");
    // These two bytes occur nowhere in UTF-8, so each becomes one Latin-1 character.
    EXPECT_EQ(errlist::LineText("\xff\xfe"), QStringLiteral("\u00ff\u00fe"));
    EXPECT_EQ(errlist::LineText(""), QString());
}

}  // namespace
