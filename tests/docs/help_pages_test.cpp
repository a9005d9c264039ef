// The help pages as built: every link leads somewhere, every page can be
// reached from the contents, and the help window opens the real contents.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include "platform/help/help_window.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace {

// The macro must expand to a string literal, since QStringLiteral accepts nothing else, so the
// folder under test is fixed when the test is compiled.
const QString kHelpDir = QStringLiteral(KESTRIX_HELP_DIR);

// A page that cannot be opened reads as empty text instead of failing here: it then has no links
// and no anchors, and the tests report it through those.
QString ReadPage(const QString& name)
{
    QFile file(QDir(kHelpDir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Pages() { return QDir(kHelpDir).entryList({"*.html"}, QDir::Files, QDir::Name); }

// The targets of the href and src attributes of a page that stay within the
// help: everything but links with a scheme (https:, mailto: ...).
QStringList LocalLinks(const QString& html)
{
    // The raw string needs its own delimiter because the pattern itself contains a parenthesis
    // followed by a quote. Only values in double quotes match, and group 1 is the value without
    // them.
    static const QRegularExpression attribute(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    QStringList links;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(html)) {
        const QString target = match.captured(1);
        // "a.html#b" and "#b" have no scheme and are kept, while "mailto:x" has one and is
        // dropped.
        if (QUrl(target).scheme().isEmpty())
            links << target;
    }
    return links;
}

bool HasAnchor(const QString& html, const QString& anchor)
{
    return html.contains(QStringLiteral("id=\"%1\"").arg(anchor)) ||
           html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

TEST(HelpPages, TheBuildHoldsEveryPageOfTheSources)
{
    // Both lists use the same filter and sort order, so they can be compared directly, and a page
    // missing from the build fails as surely as one left over in it.
    const QStringList sources = QDir(KESTRIX_DOCS_SOURCE_DIR).entryList({"*.html", "*.css"}, QDir::Files, QDir::Name);
    EXPECT_EQ(QDir(kHelpDir).entryList({"*.html", "*.css"}, QDir::Files, QDir::Name), sources);
    // Without this, two wrong or empty folders would compare equal and pass.
    EXPECT_TRUE(sources.contains("index.html"));
}

TEST(HelpPages, EveryLocalLinkResolvesToAFileAndAnchor)
{
    for (const QString& page : Pages()) {
        const QString html = ReadPage(page);
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString() << " has no title";
        for (const QString& link : LocalLinks(html)) {
            // "a.html#b" splits into "a.html" and "b". For "#b" the file part is empty, which
            // means the page itself, and for "a.html" the anchor is empty and is not looked up.
            const QString file = link.section('#', 0, 0);
            const QString anchor = link.section('#', 1);
            const QString target = file.isEmpty() ? page : file;
            EXPECT_TRUE(QFile::exists(QDir(kHelpDir).filePath(target)))
                << page.toStdString() << " links to missing " << link.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(HasAnchor(ReadPage(target), anchor))
                    << page.toStdString() << " links to missing anchor " << link.toStdString();
            }
        }
    }
}

TEST(HelpPages, EveryPageCanBeReachedFromTheContents)
{
    // A page enters the set when it is queued, not when it is read, so pages that link to each
    // other are queued once and the loop ends.
    QSet<QString> reached{"index.html"};
    QStringList toVisit{"index.html"};
    while (!toVisit.isEmpty()) {
        const QString page = toVisit.takeLast();
        for (const QString& link : LocalLinks(ReadPage(page))) {
            const QString file = link.section('#', 0, 0);
            // Stylesheets and images are left out, as they hold no links to follow.
            if (file.endsWith(".html") && !reached.contains(file)) {
                reached.insert(file);
                toVisit << file;
            }
        }
    }
    for (const QString& page : Pages())
        EXPECT_TRUE(reached.contains(page)) << page.toStdString() << " is not linked from the contents";
}

TEST(HelpPages, TheHelpWindowOfTheBuiltProgramOpensTheContents)
{
    QWidget mainWindow;
    QTextBrowser* browser = platform::ShowHelpContentsFrom(&mainWindow, KESTRIX_BIN_DIR);
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->documentTitle(), "Contents");
    EXPECT_TRUE(browser->toPlainText().contains("Kestrix user's guide"));
}

}  // namespace
