// Detecting, decoding and encoding the format of a text file.
#include <QStringDecoder>

#include "textfile/text_file.h"

namespace platform {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct LineEndCounts {
    qsizetype crlf = 0;
    qsizetype other = 0;  // lone LF or lone CR
};

// Note: the loops below jump from one CR or LF to the next with indexOf
// and copy the runs between them whole, so a large file costs little more
// than a copy.

LineEndCounts CountLineEnds(const QByteArray& bytes)
{
    qsizetype crs = 0;
    qsizetype crlfs = 0;
    for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r', cr + 1)) {
        ++crs;
        if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n')
            ++crlfs;
    }
    const qsizetype lfs = bytes.count('\n');
    return {crlfs, (crs - crlfs) + (lfs - crlfs)};
}

// Returns bytes with every CR LF and every lone CR turned into one LF.
// Note: CR and LF never occur inside a multi-byte UTF-8 sequence, so this
// works on the bytes of either encoding before they are decoded.
QByteArray WithLfLineEnds(const QByteArray& bytes)
{
    qsizetype cr = bytes.indexOf('\r');
    if (cr < 0)
        return bytes;
    QByteArray result;
    result.reserve(bytes.size());
    qsizetype from = 0;
    for (; cr >= 0; cr = bytes.indexOf('\r', from)) {
        result.append(bytes.constData() + from, cr - from);
        result.append('\n');
        from = cr + 1;
        if (from < bytes.size() && bytes[from] == '\n')
            ++from;
    }
    result.append(bytes.constData() + from, bytes.size() - from);
    return result;
}

QByteArray WithCrLfLineEnds(const QByteArray& bytes)
{
    QByteArray result;
    result.reserve(bytes.size() + bytes.count('\n'));
    qsizetype from = 0;
    for (qsizetype lf = bytes.indexOf('\n'); lf >= 0; lf = bytes.indexOf('\n', from)) {
        result.append(bytes.constData() + from, lf - from);
        result.append("\r\n", 2);
        from = lf + 1;
    }
    result.append(bytes.constData() + from, bytes.size() - from);
    return result;
}

bool FitsLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QString DecodeUtf8(const QByteArray& bytes)
{
    // The byte-order mark has been taken off already; a second one is text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

}  // namespace

TextFileFormat TextFileFormat::Detect(const QByteArray& bytes)
{
    TextFileFormat format;
    if (bytes.isValidUtf8()) {
        format.encoding = Encoding::Utf8;
        format.hasBom = bytes.startsWith(kUtf8Bom);
    } else {
        format.encoding = Encoding::Latin1;
    }
    const LineEndCounts counts = CountLineEnds(bytes);
    format.lineEnd = counts.crlf > counts.other ? LineEnd::CRLF : LineEnd::LF;
    return format;
}

QString TextFileFormat::Decode(const QByteArray& bytes) const
{
    if (encoding == Encoding::Latin1)
        return QString::fromLatin1(WithLfLineEnds(bytes));
    const bool dropBom = hasBom && bytes.startsWith(kUtf8Bom);
    return DecodeUtf8(WithLfLineEnds(dropBom ? bytes.sliced(kUtf8Bom.size()) : bytes));
}

QByteArray TextFileFormat::Encode(const QString& text) const
{
    const bool asLatin1 = encoding == Encoding::Latin1 && FitsLatin1(text);
    QByteArray bytes = asLatin1 ? text.toLatin1() : text.toUtf8();
    if (lineEnd == LineEnd::CRLF)
        bytes = WithCrLfLineEnds(bytes);
    if (encoding == Encoding::Utf8 && hasBom)
        bytes.prepend(kUtf8Bom);
    return bytes;
}

}  // namespace platform
