#pragma once
// Turns the bytes of one output stream into lines: a line ends at "\n", "\r\n" or a lone "\r";
// the break is removed and the text read as UTF-8. A last line without a break is given out when
// the stream ends. Empty lines are kept.
//
// A line longer than the limit is given out in pieces of at most the limit, each cut before a
// UTF-8 sequence rather than inside it, so a program that writes without breaks cannot make the
// buffer grow without bound.

#include <QByteArray>
#include <QString>

namespace quorvel {

class OutputLineSplitter {
public:
    // The longest line given out, in bytes.
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    explicit OutputLineSplitter(qsizetype maxLineBytes = kMaxLineBytes) : m_maxLineBytes(maxLineBytes) {}

    // Adds bytes and calls `emitLine(QString)` for every line they complete.
    template <typename EmitLine>
    void append(const QByteArray& bytes, EmitLine&& emitLine)
    {
        m_buffer.append(bytes);
        const char* data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype start = 0;
        qsizetype i = m_scanned;
        for (; i < size; ++i) {
            const char c = data[i];
            if (c != '\n' && c != '\r') {
                if (i - start == m_maxLineBytes) {
                    // The line is full: what it holds goes out as one piece.
                    const qsizetype cut = pieceEnd(data, start, i);
                    emitLine(QString::fromUtf8(data + start, cut - start));
                    start = cut;
                }
                continue;
            }
            if (c == '\r') {
                if (i + 1 == size)
                    break; // a "\n" may follow in the next piece
                emitLine(QString::fromUtf8(data + start, i - start));
                if (data[i + 1] == '\n')
                    ++i;
            } else {
                emitLine(QString::fromUtf8(data + start, i - start));
            }
            start = i + 1;
        }
        m_buffer.remove(0, start);
        m_scanned = i - start;
    }

    // The stream has ended: gives out what is left as a last line (a trailing "\r" is its break).
    template <typename EmitLine>
    void finish(EmitLine&& emitLine)
    {
        if (!m_buffer.isEmpty()) {
            qsizetype length = m_buffer.size();
            if (m_buffer.endsWith('\r'))
                --length;
            emitLine(QString::fromUtf8(m_buffer.constData(), length));
        }
        m_buffer.clear();
        m_scanned = 0;
    }

private:
    // Where a full line [start, end) is cut: before the UTF-8 sequence that `end` continues, or at
    // `end` when the bytes there are no sequence's start.
    static qsizetype pieceEnd(const char* data, qsizetype start, qsizetype end)
    {
        auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
        qsizetype cut = end;
        while (cut > start && end - cut < 3 && continuation(data[cut]))
            --cut;
        return cut > start && !continuation(data[cut]) ? cut : end;
    }

    qsizetype m_maxLineBytes;
    QByteArray m_buffer;
    qsizetype m_scanned = 0; // bytes of m_buffer already searched for a break
};

} // namespace quorvel
