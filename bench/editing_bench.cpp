// The editing pieces on the offscreen platform with a large Ada text: a
// keystroke in the source editor (colours on) at the start, middle and end
// of 10 MB, opening 10 MB, building a document of 2.5 to 40 MB in another
// thread and handing it to an editor, Find Next over 10 MB, Replace All
// answered All up to 10 MB, printing 1 MB to PDF, resizing with 10 MB (time
// and memory), replacing the changed lines of 1 MB, and finding the lines a
// reformat of 1 MB changes. Each editor measure has a plain QPlainTextEdit
// beside it; opening measures the two in turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include "adatools/lexer.h"
#include "adatools/reformatter.h"
#include "bench/ada_text.h"
#include "bench/resident_memory.h"
#include "changed_lines.h"
#include "find_dialogs.h"
#include "find_replace.h"
#include "message_dlg.h"
#include "print_command.h"
#include "replace_changed_lines.h"
#include "source_edit.h"

namespace {

// About size bytes of Ada, as text.
QString AdaText(qsizetype size) { return QString::fromLatin1(bench::AdaText(size)); }

const QString& TenMegabytes()
{
    static const QString text = AdaText(10 << 20);
    return text;
}

std::unique_ptr<QPlainTextEdit> MakeEdit(bool source)
{
    std::unique_ptr<QPlainTextEdit> edit;
    if (source)
        edit = std::make_unique<editor::SourceEdit>();
    else
        edit = std::make_unique<QPlainTextEdit>();
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFont(QFont(QStringLiteral("Courier"), 10));
    edit->resize(700, 500);
    edit->show();
    QApplication::processEvents();
    return edit;
}

void RemoveCharacterBeforeCaret(QPlainTextEdit& edit)
{
    QTextCursor cursor = edit.textCursor();
    cursor.deletePreviousChar();
    edit.setTextCursor(cursor);
    QApplication::processEvents();
}

const char* EditName(bool source) { return source ? "SourceEdit" : "QPlainTextEdit"; }

// Milliseconds to give an editor 10 MB and let it lay out and paint.
double OpenTenMegabytesMs(bool source)
{
    auto edit = MakeEdit(source);
    const auto start = std::chrono::steady_clock::now();
    edit->setPlainText(TenMegabytes());
    QApplication::processEvents();  // the first layout and paint
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Opening 10 MB in the source editor and in a plain QPlainTextEdit, one
// after the other in each iteration and in turns first, so that the heap
// the process has grown and the machine's load fall on both alike. The
// counters are the median milliseconds of each and the source editor's
// share over the plain one.
void BM_OpenTenMegabytes(benchmark::State& state)
{
    std::vector<double> sourceMs;
    std::vector<double> plainMs;
    bool sourceFirst = true;
    for (auto _ : state) {
        const double first = OpenTenMegabytesMs(sourceFirst);
        const double second = OpenTenMegabytesMs(!sourceFirst);
        sourceMs.push_back(sourceFirst ? first : second);
        plainMs.push_back(sourceFirst ? second : first);
        state.SetIterationTime((first + second) / 1000);
        sourceFirst = !sourceFirst;
    }
    const double source = Median(sourceMs);
    const double plain = Median(plainMs);
    state.counters["SourceEdit_ms"] = source;
    state.counters["QPlainTextEdit_ms"] = plain;
    state.counters["overPlain_pct"] = 100 * (source / plain - 1);
}
BENCHMARK(BM_OpenTenMegabytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A document filled with a text in a thread of its own, as an open could
// build it away from the window's thread: made there with its plain-text
// layout, given the text without undo, and handed to the window's thread.
QTextDocument* DocumentBuiltInAThread(const QString& text)
{
    QTextDocument* document = nullptr;
    QThread* thread = QThread::create([&document, &text] {
        document = new QTextDocument;
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
        document->setUndoRedoEnabled(false);
        QTextCursor(document).insertText(text);
        document->setUndoRedoEnabled(true);
        document->moveToThread(QApplication::instance()->thread());
    });
    thread->start();
    thread->wait();
    delete thread;
    return document;
}

// Argument: the size in units of 2.5 MB. Building the document of a plain
// QPlainTextEdit in another thread and handing it over: the counters are
// the milliseconds of the build (the window's thread free) and of the
// hand-over up to the first paint (the window's thread busy), which
// setDocument spends laying every line out anew.
void BM_DocumentBuiltInAThread(benchmark::State& state)
{
    const QString text = AdaText(qsizetype(state.range(0)) * (10 << 20) / 4);
    std::vector<double> buildMs;
    std::vector<double> handOverMs;
    for (auto _ : state) {
        auto edit = MakeEdit(false);
        const auto start = std::chrono::steady_clock::now();
        QTextDocument* document = DocumentBuiltInAThread(text);
        const auto built = std::chrono::steady_clock::now();
        document->setDefaultFont(edit->font());
        edit->setDocument(document);
        document->setParent(edit.get());
        QApplication::processEvents();  // the first layout and paint
        const auto shown = std::chrono::steady_clock::now();
        buildMs.push_back(std::chrono::duration<double, std::milli>(built - start).count());
        handOverMs.push_back(std::chrono::duration<double, std::milli>(shown - built).count());
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
    state.counters["build_ms"] = Median(buildMs);
    state.counters["handOver_ms"] = Median(handOverMs);
}
BENCHMARK(BM_DocumentBuiltInAThread)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Arguments: the editor, then where the caret stands (0 start, 1 middle,
// 2 end). One key typed, with the paint it causes.
void BM_KeystrokeInTenMegabytes(benchmark::State& state)
{
    const bool source = state.range(0);
    auto edit = MakeEdit(source);
    edit->setPlainText(TenMegabytes());
    QTextCursor cursor = edit->textCursor();
    const int end = edit->document()->characterCount() - 1;
    cursor.setPosition(state.range(1) == 0 ? 0 : state.range(1) == 1 ? end / 2 : end);
    edit->setTextCursor(cursor);
    edit->setFocus();
    edit->ensureCursorVisible();
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(edit.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(edit.get(), &release);
        QApplication::processEvents();
        // Note: the x goes again, untimed, so that the line typed into does
        // not grow with the number of iterations (its shaping would).
        state.PauseTiming();
        RemoveCharacterBeforeCaret(*edit);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(EditName(source)) + (state.range(1) == 0 ? " start" : state.range(1) == 1 ? " middle" : " end"));
}
BENCHMARK(BM_KeystrokeInTenMegabytes)
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// RETURN on an indented line: the key edit of the source editor.
void BM_ReturnInTenMegabytes(benchmark::State& state)
{
    auto edit = MakeEdit(true);
    edit->setPlainText(TenMegabytes());
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2 + 4).position() + 20);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit.get(), &press);
        QApplication::processEvents();
        state.PauseTiming();
        edit->undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReturnInTenMegabytes)->Unit(benchmark::kMicrosecond);

// One Find Next that finds the only match at the very end of 10 MB.
void BM_FindNextOverTenMegabytes(benchmark::State& state)
{
    auto edit = MakeEdit(true);
    edit->setPlainText(TenMegabytes() + QStringLiteral("Needle"));
    editor::FindReplace finder(*edit);
    finder.FindDialog().SetFindText(QStringLiteral("NEEDLE"));
    for (auto _ : state) {
        edit->moveCursor(QTextCursor::Start);
        finder.OnFind(finder.FindDialog());
        QApplication::processEvents();
        if (!finder.Found)
            state.SkipWithError("no match");
    }
    state.SetBytesProcessed(state.iterations() * TenMegabytes().size() * 2);
}
BENCHMARK(BM_FindNextOverTenMegabytes)->Unit(benchmark::kMillisecond);

// Replace All answered All at the first question, over state.range(0)
// times 640 KB with one occurrence in each 1,020 bytes (625 occurrences at
// 1x, 10,000 in 10.2 MB at 16x): from the button to the report, the layout
// and paint after it included.
void BM_ReplaceAllAnsweredAll(benchmark::State& state)
{
    const QString chunk = AdaText(990) + QStringLiteral("   Needle := 1;\n");
    const int occurrences = 625 * static_cast<int>(state.range(0));
    const QString text = chunk.repeated(occurrences);
    auto edit = MakeEdit(true);
    editor::FindReplace finder(*edit);
    int reports = 0;
    platform::SetMessageResponder([&reports](const QString&, platform::MsgKind kind, platform::MsgButtons) {
        if (kind == platform::MsgKind::Information)
            ++reports;
        return kind == platform::MsgKind::Confirmation ? platform::MsgResult::All : platform::MsgResult::OK;
    });
    for (auto _ : state) {
        state.PauseTiming();
        edit->setPlainText(text);
        finder.ReplaceMenuClick();
        finder.ReplaceDialog().SetFindText(QStringLiteral("NEEDLE"));
        finder.ReplaceDialog().SetReplaceText(QStringLiteral("Pin"));
        QApplication::processEvents();
        state.ResumeTiming();
        finder.ReplaceDialog().ReplaceAllButton->click();
        QApplication::processEvents();
    }
    platform::SetMessageResponder({});
    if (reports != state.iterations() || edit->toPlainText().contains(QStringLiteral("Needle")))
        state.SkipWithError("not every occurrence was replaced");
    state.counters["occurrences"] = occurrences;
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_ReplaceAllAnsweredAll)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintOneMegabyteToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    auto edit = MakeEdit(true);
    edit->setPlainText(AdaText(1 << 20));
    editor::PrintRequest request{edit.get(), QStringLiteral("/work/counters.adb"), 3};
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    for (auto _ : state) {
        const QString error = editor::PrintCopies(request, 1, [&printer](int) -> QPrinter& { return printer; });
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_PrintOneMegabyteToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// Two resizes (wider, then back) with 10 MB loaded and shown; the counter
// grewMB is the resident memory the first resize added.
void BM_ResizeWithTenMegabytes(benchmark::State& state)
{
    const bool source = state.range(0);
    auto edit = MakeEdit(source);
    edit->setPlainText(TenMegabytes());
    QApplication::processEvents();
    const double before = bench::ResidentBytes();
    double grew = 0;
    for (auto _ : state) {
        edit->resize(900, 500);
        QApplication::processEvents();
        if (grew == 0)
            grew = bench::ResidentBytes() - before;
        edit->resize(700, 500);
        QApplication::processEvents();
    }
    state.counters["grewMB"] = grew / (1 << 20);
    state.SetLabel(EditName(source));
}
BENCHMARK(BM_ResizeWithTenMegabytes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arguments: what differs in the new 1 MB text (0 nothing, 1 one line in
// the middle, 2 the first and the last line, 3 the indentation of most
// lines, as a reformat may change it), then how it is put in (1
// ReplaceChangedLines, 0 the whole text replaced as one step).
void BM_ReplaceChangedLinesOfOneMegabyte(benchmark::State& state)
{
    auto edit = MakeEdit(true);
    const QString oldText = AdaText(1 << 20);
    QString newText = oldText;
    if (state.range(0) == 1)
        newText.insert(newText.indexOf(QLatin1Char('\n'), newText.size() / 2) + 1, QStringLiteral("   "));
    if (state.range(0) == 2)
        newText = QStringLiteral("-- first\n") + newText + QStringLiteral("-- last\n");
    if (state.range(0) == 3)
        newText.replace(QStringLiteral("   "), QStringLiteral("\t"));
    for (auto _ : state) {
        state.PauseTiming();
        edit->setPlainText(oldText);
        QApplication::processEvents();
        state.ResumeTiming();
        if (state.range(1)) {
            editor::ReplaceChangedLines(*edit, newText);
        } else {
            QTextCursor cursor(edit->document());
            cursor.beginEditBlock();
            cursor.select(QTextCursor::Document);
            cursor.insertText(newText);
            cursor.endEditBlock();
        }
        QApplication::processEvents();
    }
    state.SetLabel(std::string(state.range(1) ? "changed lines" : "whole text") +
                   (state.range(0) == 0   ? ", equal"
                    : state.range(0) == 1 ? ", one line"
                    : state.range(0) == 2 ? ", both ends"
                                          : ", most lines"));
}
BENCHMARK(BM_ReplaceChangedLinesOfOneMegabyte)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Finding the changed lines (no window) between 1 MB of Ada and the text
// the reformatter makes of it, which changes most lines and splits some.
void BM_FindChangedLinesOfAReformat(benchmark::State& state)
{
    const QByteArray text = bench::AdaText(1 << 20);
    adatools::Lexer lexer;
    const std::string formatted = adatools::ReformatText(lexer, text.toStdString(), adatools::ReformatOptions());
    const std::u16string oldText(text.begin(), text.end());
    const std::u16string newText(formatted.begin(), formatted.end());
    std::size_t edits = 0;
    for (auto _ : state) {
        edits = 0;
        for (const editor::ChangedLines& run : editor::FindChangedLineRuns(oldText, newText))
            edits += editor::PairChangedLines(oldText, newText, run).size();
        benchmark::DoNotOptimize(edits);
    }
    state.counters["edits"] = double(edits);
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_FindChangedLinesOfAReformat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
