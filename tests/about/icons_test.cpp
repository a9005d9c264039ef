// The icons compiled into the program.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/support/offscreen_app.h"

namespace {

TEST(Icons, ToolBarIconsAre24PixelsOnATransparentBackground)
{
    // The names are resource paths resolved at run time, so one left out of the resources shows up
    // only here, as a null image.
    for (const char* name : {"new", "open", "save", "print", "cut", "copy", "paste", "find", "replace", "run", "build",
                             "compile", "halt", "help"}) {
        const QImage icon(QStringLiteral(":/toolbar/%1.png").arg(name));
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_EQ(icon.size(), QSize(24, 24)) << name;
        EXPECT_TRUE(icon.hasAlphaChannel()) << name;
        // An alpha channel only says that transparency can be stored; this pixel, the bottom left
        // of 24 rows, must really be transparent.
        EXPECT_EQ(qAlpha(icon.pixel(0, 23)), 0) << name << ": a corner shows the background";
    }
}

TEST(Icons, ProgramIconIsSquare)
{
    const QImage icon(QStringLiteral(":/kestrix.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 64);
}

}  // namespace
