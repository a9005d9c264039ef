// The Error messages window's lines as a list model that the view reads on
// demand: only the rows on screen are ever turned into text, and each shows
// at most kShownCharacters characters of its line, with an icon of its kind
// (the kind's word stays in the text, for a reader without colours).
#pragma once

#include <string_view>

#include <QAbstractListModel>
#include <QIcon>
#include <QSize>

#include "gnat/message_kind.h"
#include "gnat/output_lines.h"

namespace errlist {

// Note: a longer line is cut on screen, since laying out 50 MB of text for
// one row would hang the window; the whole line stays in the log, in the
// model and in a copy.
inline constexpr int kShownCharacters = 4000;

// The text a line of the compiler's output stands for, decoded as the
// editor decodes files: UTF-8 when the line is valid UTF-8, else Latin-1.
QString LineText(std::string_view line);

// The text of line shown in its row: its first kShownCharacters
// characters, and an ellipsis after them when the line goes on. Note: a
// long line's encoding is judged by the bytes shown only.
QString ShownText(std::string_view line);

class MessageListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // The model's rows become lines, one each.
    void SetLines(const gnat::OutputLines& lines);
    const gnat::OutputLines& Lines() const { return lines_; }
    // The whole of line row, as the compiler wrote it.
    std::string_view Line(int row) const { return lines_[static_cast<std::size_t>(row)]; }

    // Every row's size, for a view that asks the first row only (uniform
    // item sizes); an invalid size lets the view measure the row's text.
    void SetRowSize(QSize size) { rowSize_ = size; }
    // The icons of the lines of errors, of warnings ("warning:", "(style)")
    // and of information; a line that names no place has none.
    void SetKindIcons(const QIcon& error, const QIcon& warning, const QIcon& info);
    // The kind of the message line row belongs to.
    gnat::MessageKind Kind(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    gnat::OutputLines lines_;
    QSize rowSize_;
    QIcon errorIcon_;
    QIcon warningIcon_;
    QIcon infoIcon_;
};

}  // namespace errlist
