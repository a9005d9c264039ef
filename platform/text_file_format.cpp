// Detecting, decoding and encoding the format of a text file.
#include <QStringDecoder>

#include "text_file.h"

namespace platform {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct LineEndCounts {
    qsizetype crlf = 0;
    qsizetype other = 0;  // lone LF or lone CR
};

LineEndCounts CountLineEnds(const QByteArray& bytes)
{
    LineEndCounts counts;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
            ++counts.crlf;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++counts.other;
        }
    }
    return counts;
}

// Returns bytes with every CR LF and every lone CR turned into one LF.
// Note: CR and LF never occur inside a multi-byte UTF-8 sequence, so this
// works on the bytes of either encoding before they are decoded.
QByteArray WithLfLineEnds(const QByteArray& bytes)
{
    if (!bytes.contains('\r'))
        return bytes;
    QByteArray result;
    result.reserve(bytes.size());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r') {
            result.append(c);
            continue;
        }
        result.append('\n');
        if (i + 1 < size && bytes[i + 1] == '\n')
            ++i;
    }
    return result;
}

QByteArray WithCrLfLineEnds(const QByteArray& bytes)
{
    QByteArray result;
    result.reserve(bytes.size() + bytes.count('\n'));
    for (const char c : bytes) {
        if (c == '\n')
            result.append('\r');
        result.append(c);
    }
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
