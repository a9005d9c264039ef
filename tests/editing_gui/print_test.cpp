// Printing an editor's text to PDF files, read back with pdftotext: the page
// headers, the copies, the body lines' place, and a printer that fails.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <regex>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include "Editor/print_command.h"
#include "platform/printer.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_process.h"

namespace editor {
namespace {

// One word of a PDF page with the left edge of its box.
struct Word {
    int page;
    double xMin;
    std::string text;
};

class PrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        edit.setFont(QFont(QStringLiteral("Courier"), 10));
        request.edit = &edit;
        request.caption = QStringLiteral("/work/hello.adb");
        request.tabSize = 4;
    }
    void TearDown() override { dialogs.VerifyAllSeen(); }

    QString PdfPath(int copy) const { return dir.filePath(QStringLiteral("copy-%1.pdf").arg(copy)); }
    // Prints copies jobs, each to its own PDF file.
    QString Print(int copies)
    {
        return PrintCopies(request, copies, [this](int copy) -> QPrinter& {
            auto& printer = printers.emplace_back(std::make_unique<QPrinter>());
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(PdfPath(copy));
            return *printer;
        });
    }
    // The pages of a PDF file as pdftotext reads them.
    static std::vector<std::string> Pages(const QString& pdf)
    {
        const auto result = testsupport::RunProcess("pdftotext", {pdf.toStdString(), "-"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> pages;
        std::string page;
        for (const char c : result.out) {
            if (c == '\f') {
                pages.push_back(page);
                page.clear();
            } else {
                page += c;
            }
        }
        return pages;
    }
    static std::vector<Word> Words(const QString& pdf)
    {
        const auto result = testsupport::RunProcess("pdftotext", {"-bbox", pdf.toStdString(), "-"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<Word> words;
        int page = 0;
        const std::regex item(R"re(<page |<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
        for (auto it = std::sregex_iterator(result.out.begin(), result.out.end(), item); it != std::sregex_iterator();
             ++it) {
            if ((*it)[0].str() == "<page ")
                ++page;
            else
                words.push_back({page, std::stod((*it)[1].str()), (*it)[2].str()});
        }
        return words;
    }
    static const Word& Find(const std::vector<Word>& words, const std::string& text)
    {
        for (const Word& word : words)
            if (word.text == text)
                return word;
        static const Word none{0, -1, ""};
        ADD_FAILURE() << "no word " << text;
        return none;
    }

    guitest::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QPlainTextEdit edit;
    PrintRequest request;
    std::deque<std::unique_ptr<QPrinter>> printers;
};

TEST_F(PrintTest, EveryPageStartsWithItsHeaderAndThePagesCountOn)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Line_%1;").arg(i);
    edit.setPlainText(lines.join('\n'));
    ASSERT_EQ(Print(1), QString());
    const std::vector<std::string> pages = Pages(PdfPath(1));
    ASSERT_GE(pages.size(), 3u);
    int nextLine = 1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string header = "Page " + std::to_string(p + 1) + " of /work/hello.adb\n";
        EXPECT_EQ(pages[p].find(header), pages[p].find_first_not_of(" \n")) << pages[p];
        // The text's lines follow the header, in order and none lost.
        std::smatch m;
        for (std::string rest = pages[p]; std::regex_search(rest, m, std::regex(R"(Line_(\d+);)"));
             rest = m.suffix())
            EXPECT_EQ(std::stoi(m[1].str()), nextLine++);
    }
    EXPECT_EQ(nextLine, 151);
}

TEST_F(PrintTest, TwoCopiesAreTwoJobsEachFromPage1)
{
    edit.setPlainText(QStringLiteral("procedure Hello is begin null; end Hello;"));
    request.caption = QStringLiteral("New Ada Unit 3");
    ASSERT_EQ(Print(2), QString());
    for (const int copy : {1, 2}) {
        const std::vector<std::string> pages = Pages(PdfPath(copy));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NE(pages[0].find("Page 1 of New Ada Unit 3"), std::string::npos) << pages[0];
        EXPECT_NE(pages[0].find("procedure Hello is begin null; end Hello;"), std::string::npos);
    }
}

TEST_F(PrintTest, LinesStandTwoColumnsInWithTabsExpandedAndLongLinesContinueAtTheEdge)
{
    const QString longLine = QStringLiteral("Long_") + QString(300, QLatin1Char('x'));
    edit.setPlainText(QStringLiteral("A\tB\n\tC\n") + longLine);
    ASSERT_EQ(Print(1), QString());
    const std::vector<Word> words = Words(PdfPath(1));
    const double a = Find(words, "A").xMin;
    const double column = (Find(words, "B").xMin - a) / 4;  // B stands four columns after A
    ASSERT_GT(column, 1.0);
    EXPECT_NEAR(Find(words, "C").xMin, a + 4 * column, 0.5);
    // The long line fills its printed line and goes on at the left edge,
    // without the two leading blanks.
    std::string printed;
    const Word* start = nullptr;
    const Word* continuation = nullptr;
    for (const Word& word : words) {
        if (word.text.rfind("Long_", 0) == 0)
            start = &word;
        else if (start && !continuation && word.text.find_first_not_of('x') == std::string::npos)
            continuation = &word;
        if (start)
            printed += word.text;
    }
    ASSERT_TRUE(start && continuation);
    EXPECT_NEAR(start->xMin, a, 0.5);
    EXPECT_NEAR(continuation->xMin, a - 2 * column, 0.5);
    EXPECT_EQ(printed, longLine.toStdString());
}

// A job of its own for each copy would make each replace the file the one
// before wrote; the copies go into the one file one after another instead,
// each from page 1 and none lost, and the printer is told to make one.
TEST_F(PrintTest, CopiesPrintedToAFileFollowOneAnotherInThatFile)
{
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("Line_%1;").arg(i);
    edit.setPlainText(lines.join('\n'));
    const QString pdf = dir.filePath(QStringLiteral("shared.pdf"));
    dialogs.ExpectPrintDialog([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(3);
        return true;
    });
    PrintMenuClick(nullptr, request);
    EXPECT_EQ(platform::SharedPrinter().copyCount(), 1);
    const std::vector<std::string> pages = Pages(pdf);
    ASSERT_EQ(pages.size() % 3, 0u);
    const std::size_t perCopy = pages.size() / 3;
    ASSERT_GE(perCopy, 2u) << "the text fills more than one page";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string header = "Page " + std::to_string(p % perCopy + 1) + " of /work/hello.adb";
        EXPECT_NE(pages[p].find(header), std::string::npos) << "page " << p + 1 << ": " << pages[p];
    }
    for (const std::size_t last : {perCopy - 1, 2 * perCopy - 1, 3 * perCopy - 1})
        EXPECT_NE(pages[last].find("Line_100;"), std::string::npos) << "each copy ends with the last line";
}

TEST_F(PrintTest, ACancelledPrintDialogPrintsNothing)
{
    edit.setPlainText(QStringLiteral("X;"));
    dialogs.ExpectPrintDialog([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath(1));
        return false;
    });
    PrintMenuClick(nullptr, request);
    EXPECT_FALSE(QFile::exists(PdfPath(1)));
}

// The job takes the name of the editor's file, which the print dialog also
// proposes as the PDF file's name; each editor gives its own.
TEST_F(PrintTest, TheJobIsNamedAfterTheEditorsFile)
{
    edit.setPlainText(QStringLiteral("X;"));
    for (const auto& [caption, name] : {std::pair{QStringLiteral("/work/hello.adb"), QStringLiteral("hello.adb")},
                                        std::pair{QStringLiteral("New Ada Unit 2"), QStringLiteral("New Ada Unit 2")}}) {
        request.caption = caption;
        QString offered;
        dialogs.ExpectPrintDialog([&offered](QPrinter& printer) {
            offered = printer.docName();
            return false;
        });
        PrintMenuClick(nullptr, request);
        EXPECT_EQ(offered, name);
    }
}

TEST_F(PrintTest, APrinterThatCannotBeginTheJobGivesAClearMessage)
{
    edit.setPlainText(QStringLiteral("X;"));
    const QString pdf = dir.filePath(QStringLiteral("no-such-folder/out.pdf"));
    dialogs.ExpectPrintDialog([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(1);
        return true;
    });
    dialogs.ExpectError("Cannot print on \"" + pdf + "\": the printer could not begin the job");
    PrintMenuClick(nullptr, request);
}

}  // namespace
}  // namespace editor
