#pragma once
// Turns the bytes of one output stream into lines: a line ends at "\n", "\r\n" or a lone "\r";
// the break is removed and the text read as UTF-8. A last line without a break is given out when
// the stream ends. Empty lines are kept.

#include <QByteArray>
#include <QString>

namespace quorvel {

class OutputLineSplitter {
public:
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
            if (c != '\n' && c != '\r')
                continue;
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
    QByteArray m_buffer;
    qsizetype m_scanned = 0; // bytes of m_buffer already searched for a break
};

} // namespace quorvel
