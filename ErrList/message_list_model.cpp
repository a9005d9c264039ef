#include "ErrList/message_list_model.h"

#include <algorithm>
#include <limits>

#include <QByteArrayView>

#include "gnat/message_walk.h"

namespace errlist {
namespace {

// A character takes at most this many bytes in the encodings compilers
// write (UTF-8), so this many bytes always hold the shown characters.
constexpr std::size_t kMaxBytesPerCharacter = 4;
constexpr auto kShownBytes = static_cast<std::size_t>(kShownCharacters) * kMaxBytesPerCharacter;

// The first bytes of line, at most shownBytes of them, cut before a UTF-8
// sequence that the limit would split.
std::string_view ShownBytes(std::string_view line, std::size_t shownBytes)
{
    if (line.size() <= shownBytes)
        return line;
    std::size_t lead = shownBytes;
    while (lead > 0 && shownBytes - lead < kMaxBytesPerCharacter && (static_cast<unsigned char>(line[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return line.substr(0, shownBytes);
    const auto first = static_cast<unsigned char>(line[lead - 1]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return line.substr(0, shownBytes - (lead - 1) < length ? lead - 1 : shownBytes);
}

}  // namespace

QString LineText(std::string_view line)
{
    const auto size = static_cast<qsizetype>(line.size());
    return QByteArrayView(line.data(), size).isValidUtf8() ? QString::fromUtf8(line.data(), size)
                                                           : QString::fromLatin1(line.data(), size);
}

QString ShownText(std::string_view line)
{
    QString text = LineText(ShownBytes(line, kShownBytes));
    if (text.size() > kShownCharacters)
        text.truncate(text[kShownCharacters - 1].isHighSurrogate() ? kShownCharacters - 1 : kShownCharacters);
    else if (line.size() <= kShownBytes)
        return text;
    return text + QChar(0x2026);
}

void MessageListModel::SetKindIcons(const QIcon& error, const QIcon& warning, const QIcon& info)
{
    errorIcon_ = error;
    warningIcon_ = warning;
    infoIcon_ = info;
}

// Note: the kind is read from the bytes a row shows, so that painting a
// row of a 50 MB line does not search all of it.
gnat::MessageKind MessageListModel::Kind(int row) const
{
    const std::size_t first = gnat::FirstLineOf(lines_, static_cast<std::size_t>(row));
    return gnat::KindOfLine(lines_[first].substr(0, kShownBytes));
}

void MessageListModel::SetLines(const gnat::OutputLines& lines)
{
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

int MessageListModel::rowCount(const QModelIndex& parent) const
{
    constexpr std::size_t mostRows = std::numeric_limits<int>::max();
    return parent.isValid() ? 0 : static_cast<int>(std::min(lines_.size(), mostRows));
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return ShownText(Line(index.row()));
    if (role == Qt::DecorationRole) {
        switch (Kind(index.row())) {
        case gnat::MessageKind::Error: return errorIcon_;
        case gnat::MessageKind::Warning:
        case gnat::MessageKind::Style: return warningIcon_;
        case gnat::MessageKind::Info: return infoIcon_;
        case gnat::MessageKind::None: return {};
        }
    }
    if (role == Qt::SizeHintRole && rowSize_.isValid())
        return rowSize_;
    return {};
}

}  // namespace errlist
