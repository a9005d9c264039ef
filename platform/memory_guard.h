// Commands that may need much memory: running out of it is an error the
// user is told about, never the end of the program.
//
// Note: in this build of Qt the core module (QString, QByteArray, QFile)
// throws std::bad_alloc when an allocation fails, but the GUI and widget
// modules (QTextDocument, QPlainTextEdit) do not check their allocations
// at all: a failure there ends the program. So a command makes its large
// texts in our code or in Qt's core, and asks RequireFreeMemory for the
// room a document will need before it hands it a text.
#pragma once

#include <cstddef>
#include <functional>

#include <QString>

namespace platform {

// Runs command and returns true. When command runs out of memory, shows the
// error box "Not enough memory to " + task (for example: reformat "a.adb")
// and returns false; command must then have changed nothing, which it
// ensures by making every large allocation before its first change.
bool RunOrReportNoMemory(const QString& task, const std::function<void()>& command);

// Throws std::bad_alloc unless a block of bytes can be allocated now. The
// block is given back at once, so the allocations that follow find the
// room.
void RequireFreeMemory(std::size_t bytes);

// The room a text document and its editor take for text, generously
// counted: the characters, the undo copy and the blocks and layout of each
// line.
std::size_t DocumentFootprint(const QString& text);

}  // namespace platform
