// Reading and writing source files as a Linux user expects them: the
// encoding, byte-order mark and line end a file was read with are the ones
// it is written back with, and a save never leaves a half-written file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "fileio/file_stamp.h"

namespace platform {

// The form in which a file holds its text.
//
// Encoding: bytes that are valid UTF-8 are UTF-8; any other bytes are
// Latin-1, which maps every byte to one character and back, so such a file
// survives a round trip byte for byte.
//
// Line ends: the editor's text always ends its lines with "\n". Every CR LF,
// every lone LF and every lone CR of a file counts as one line end. The file
// is CRLF when its CR LF pairs outnumber its other line ends together, else
// LF (the Linux convention, also for a file without any line end). So a file
// whose line ends are all CR LF stays CR LF, a mixed file is written with
// the line end most of its lines have, and a file that ends its lines with
// lone CRs only is written with LF once edited. (An unedited document is
// written back from its original bytes, so even a mixed file keeps every
// byte then.)
struct TextFileFormat {
    enum class Encoding { Utf8, Latin1 };
    enum class LineEnd { LF, CRLF };

    Encoding encoding = Encoding::Utf8;
    bool hasBom = false;  // a UTF-8 byte-order mark opens the file
    LineEnd lineEnd = LineEnd::LF;

    bool operator==(const TextFileFormat&) const = default;

    // Returns the format of a file that holds bytes.
    static TextFileFormat Detect(const QByteArray& bytes);

    // Returns the text of bytes read in this format: the byte-order mark
    // dropped, every line end turned into "\n".
    QString Decode(const QByteArray& bytes) const;

    // Returns the bytes of text written in this format: every "\n" turned
    // into the format's line end, the byte-order mark put back in front.
    // Note: a Latin-1 file whose text has gained a character that Latin-1
    // cannot hold is written as UTF-8 (without a byte-order mark) rather than
    // losing that character.
    QByteArray Encode(const QString& text) const;
};

// What ReadTextFile found in a file.
struct TextFileContents {
    QString text;             // decoded as format says
    TextFileFormat format;    // detected from originalBytes
    QByteArray originalBytes; // the file exactly as read
    // The version read: stat is called before the file is read, so that a
    // write while it is read shows as another version.
    fileio::FileStamp stamp;
};

// Why ReadTextFile could not read a file.
struct ReadError {
    enum class Kind {
        Missing,    // nothing at the path (or a link to nothing)
        Directory,  // the path names a directory
        CannotOpen, // anything else that stops the open: no permission, a
                    // device or a named pipe (which could block or never
                    // end), a path through a file
        CannotRead, // opened, but reading failed
    };
    Kind kind = Kind::Missing;
    // The system's reason in a user's words ("No such file or directory",
    // "Permission denied", "Is a directory", "Not a regular file"), without
    // the file name.
    QString reason;
};

// Reads the file at path in binary mode and detects its format. Returns
// nullopt when the file is missing, unreadable, a directory or not a
// regular file; error, when not null, then says why.
std::optional<TextFileContents> ReadTextFile(const QString& path, ReadError* error);

// The message that tells a user why the file at path could not be read:
// 'File "path" does not exist' only when it is really missing, else the
// system's reason ('"path" is a directory', 'Cannot open file "path":
// Permission denied').
QString ReadErrorMessage(const QString& path, const ReadError& error);

// Replaces the contents of the file at path with bytes, creating it when
// missing, by the rules of fileio::ReplaceFile (file_replace.h): a failed
// write leaves the old file whole; links, permissions, owner, group and
// extended attributes are kept; a file the user may not write and a target
// that is not a regular file are refused. Returns "" on success, else the
// reason in a user's words ("Permission denied", "No space left on
// device"), without the file name.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace platform
