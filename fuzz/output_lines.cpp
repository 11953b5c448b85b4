// The lines of a desktop agent's standard output and standard error, read from the bytes the
// program writes as the pipe hands them over.
//
// The first input byte chooses the line limit (1 to 64 bytes, so that short inputs reach the cuts)
// and the size of the pieces the rest arrives in. Properties: the lines do not depend on how the
// bytes are cut into pieces; no line holds a break or is longer than the limit.

#include "FuzzSupport.h"

#include "runtime/OutputLineSplitter.h"

#include <QByteArray>
#include <QStringList>

using namespace quorvel;

namespace {

QStringList linesOf(const QByteArray& bytes, qsizetype limit, qsizetype pieceSize)
{
    OutputLineSplitter splitter(limit);
    QStringList lines;
    auto collect = [&lines](QString line) { lines.append(std::move(line)); };
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        splitter.append(bytes.mid(at, pieceSize), collect);
    splitter.finish(collect);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype limit = 1 + (data[0] & 0x3f);
    const qsizetype pieceSize = 1 + (data[0] >> 6) * 3;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const QStringList whole = linesOf(bytes, limit, qMax<qsizetype>(1, bytes.size()));
    const QStringList pieces = linesOf(bytes, limit, pieceSize);
    FUZZ_CHECK(whole == pieces, "the lines depend on how the output is cut into pieces");
    for (const QString& line : whole) {
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'), "a line holds a break");
        // Each byte is at most one UTF-16 unit (an invalid one is one replacement character).
        FUZZ_CHECK(line.size() <= limit, "a line is longer than the limit");
    }

    // The application's own limit on a line longer than it.
    const QByteArray longLine = bytes.repeated(1 + OutputLineSplitter::kMaxLineBytes / qMax<qsizetype>(1, bytes.size()))
                                    .replace('\n', 'n')
                                    .replace('\r', 'r');
    OutputLineSplitter splitter;
    qsizetype given = 0;
    splitter.append(longLine, [&given](const QString& line) {
        FUZZ_CHECK(line.size() <= OutputLineSplitter::kMaxLineBytes, "a line is longer than the limit");
        ++given;
    });
    FUZZ_CHECK(longLine.size() <= OutputLineSplitter::kMaxLineBytes || given > 0, "a full line was kept back");
    return 0;
}
