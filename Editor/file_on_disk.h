// What an editor knows of the version of its file on disk: the bytes it last
// read from the file or wrote to it, with their stamp, and what the user has
// already been told of a change behind its back.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "fileio/file_stamp.h"
#include "textfile/text_file.h"

namespace editor {

class FileOnDisk {
public:
    // The version just read.
    void Read(const platform::TextFileContents& contents);
    // The version just written to path: bytes, stamped after the write.
    void Written(const QString& path, const QByteArray& bytes);
    // The bytes last read or written.
    const QByteArray& Bytes() const { return bytes_; }

    // Looks at the file at path now, comparing it with the version known.
    fileio::DiskVersion Check(const QString& path);

    // The user kept the editor's text over the version the last Check found:
    // KeptOver stays true until the file changes again.
    void KeepOverSeen() { kept_ = seen_; }
    bool KeptOver() const;
    // The user has been told that the file is gone: MissingTold stays true
    // until a check finds something at the path again or the file is
    // written.
    void TellMissing() { missingTold_ = true; }
    bool MissingTold() const { return missingTold_; }

private:
    QByteArray bytes_;
    std::optional<fileio::FileStamp> stamp_;
    std::optional<fileio::FileStamp> seen_;
    std::optional<fileio::FileStamp> kept_;
    bool missingTold_ = false;
};

}  // namespace editor
