#include "IDEmain/message_places.h"

#include <string>
#include <unordered_map>

#include "Editor/edit_child.h"
#include "Editor/message_marks.h"
#include "ErrList/message_list_model.h"
#include "IDEmain/source_jump.h"
#include "gnat/message_place.h"
#include "gnat/message_walk.h"
#include "platform/memory_guard.h"

namespace idemain {

namespace {

// Note: marks beyond this many lines, in all the editors, are not made:
// each holds its messages' text, and the list shows every message anyway.
constexpr int kMostMarkedMessages = 100'000;

// Note: an editor without marks is given none, so that it keeps doing no
// work for them at each key.
void ClearMarks(const QList<editor::TEditChild*>& editors)
{
    for (editor::TEditChild* child : editors) {
        if (editor::MessageMarks* marks = editor::MessageMarks::Find(*child->Edit->document()))
            marks->Clear();
    }
}

}  // namespace

void MessagePlaces::SetLines(const gnat::OutputLines& lines, const QString& buildDir,
                             const QList<editor::TEditChild*>& editors)
{
    lines_ = lines;
    buildDir_ = buildDir;
    ClearMarks(editors);
    Mark(editors);
}

// Note: the editor of each name the messages give is looked up once, so
// that a long output costs one pass and no file look-up per message. A line
// outside the text gets no mark, and its jump keeps the rule for such lines.
void MessagePlaces::Mark(const QList<editor::TEditChild*>& editors) const
{
    if (editors.isEmpty() || lines_.empty())
        return;
    if (!platform::RunOrReportNoMemory(QStringLiteral("mark the compiler's messages in the editors"),
                                       [&] { MarkWithin(editors); }))
        ClearMarks(editors);
}

void MessagePlaces::MarkWithin(const QList<editor::TEditChild*>& editors) const
{
    QStringList files;
    for (const editor::TEditChild* child : editors)
        files << child->FileName();
    const std::string dir = buildDir_.toStdString();
    std::unordered_map<std::string, editor::TEditChild*> editorOf;
    int marked = 0;
    gnat::ForEachMessage(lines_, [&](const gnat::Message& message) {
        auto [named, fresh] = editorOf.try_emplace(message.place.name, nullptr);
        if (fresh) {
            const int found = LastSameFile(files, QString::fromStdString(gnat::ReportedFile(dir, message.place.name)));
            named->second = found < 0 ? nullptr : editors[found];
        }
        editor::TEditChild* child = named->second;
        if (!child || message.place.line < 1 || message.place.line > child->Edit->blockCount() ||
            marked == kMostMarkedMessages)
            return;
        ++marked;
        QStringList text;
        for (std::size_t row = message.firstRow; row < message.firstRow + message.rows; ++row)
            text << errlist::ShownText(lines_[row]);
        child->Edit->Marks().Add(static_cast<int>(message.firstRow), message.place.line,
                                 message.kind == gnat::MessageKind::Error, text.join(QLatin1Char('\n')));
    });
}

}  // namespace idemain
