// The index of GNAT's cross-references for the main window, read on a
// thread of its own so that the window works while the ALI files of the
// run-time library are read, and read again when an ALI file changed.
#pragma once

#include <memory>

#include <QObject>

#include "xref/ali_folders.h"
#include "xref/xref_index.h"

class QThread;

namespace idemain {

class XrefReader : public QObject {
    Q_OBJECT

public:
    explicit XrefReader(QObject* parent = nullptr);
    // Waits for a read under way, whose result nobody would take, and
    // drops it.
    ~XrefReader() override;

    // The index of the ALI files of search when it is read and none of them
    // changed, came or went since; else nullptr, and a read of them starts
    // unless one is under way: Ready follows its end.
    const xref::Index* IndexFor(const xref::AliSearch& search);
    // Whether a read is under way.
    bool Reading() const { return thread_ != nullptr; }

signals:
    void Ready();

private:
    void StartReading(const xref::AliSearch& search, xref::AliSnapshot snapshot);

    xref::AliSearch search_;
    xref::AliSnapshot snapshot_;
    std::unique_ptr<xref::Index> index_;
    QThread* thread_ = nullptr;
};

}  // namespace idemain
