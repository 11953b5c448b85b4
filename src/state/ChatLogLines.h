#pragma once
// The log lines of one trace, ordered by time and held compactly: the trace id once, each line a
// small fixed row (its time in milliseconds, where its text lies, its level as an index into shared
// texts) and its text as UTF-8 in large shared blocks. A timestamp that the row's time reproduces
// exactly (the usual "…:SSZ" and "…:SS.mmmZ" forms, or none) is not kept as text; any other
// timestamp and any unusual level are kept beside the line's text. Lines are handed out as
// ChatLog values built on demand, each with an id that stays the same for as long as the line is
// kept.

#include "chat/ChatLog.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace quorvel {

class ChatLogLines {
public:
    // Reads the lines as ChatLog values, in time order.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ChatLog;
        using difference_type = qsizetype;
        using reference = ChatLog;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const ChatLogLines* lines, qsizetype row) : m_lines(lines), m_row(row) {}
        ChatLog operator*() const { return m_lines->at(m_row); }
        const_iterator& operator++()
        {
            ++m_row;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_row;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_row == other.m_row; }
        bool operator!=(const const_iterator& other) const { return m_row != other.m_row; }

    private:
        const ChatLogLines* m_lines = nullptr;
        qsizetype m_row = 0;
    };

    explicit ChatLogLines(QString traceId);
    ~ChatLogLines();
    ChatLogLines(const ChatLogLines&) = delete;
    ChatLogLines& operator=(const ChatLogLines&) = delete;

    // The trace id every line carries.
    const QString& traceId() const { return m_traceId; }
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }

    // The line in row (0 <= row < size()) as a value; its id is the same on every call.
    ChatLog at(qsizetype row) const;
    ChatLog operator[](qsizetype row) const { return at(row); }
    ChatLog front() const { return at(0); }
    ChatLog back() const { return at(size() - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // The fields of the line in row, read without building the whole line.
    QString log(qsizetype row) const;
    QString level(qsizetype row) const;
    QString timestamp(qsizetype row) const;
    QUuid id(qsizetype row) const;

    // Stores a line after every line of the same or an earlier time (the time read from timestamp
    // as ChatLog::timeInterval reads it; an unreadable text counts as 0) and returns its row.
    qsizetype insert(QStringView log, QStringView level, QStringView timestamp);
    // The same for a line made at a whole second (milliseconds since 1970, UTC): its timestamp is
    // that second in the "…:SSZ" form.
    qsizetype insertAtSecond(QStringView log, QStringView level, qint64 msecs);
    // Drops the count oldest lines (all of them when count exceeds the size).
    void dropFront(qsizetype count);

private:
    // How a line's timestamp text is kept.
    enum class Stamp : quint8 { Empty, Seconds, Milliseconds, Text };
    // A level index meaning the level text is kept beside the line's text.
    static constexpr quint8 kLevelKept = 255;

    struct Row {
        qint64 msecs = 0;   // the time the line orders by (0 when its timestamp cannot be read)
        quint32 chunk = 0;  // the sequence number of the block that holds its texts
        quint32 offset = 0; // where its texts start in that block
        quint32 length = 0; // the UTF-8 bytes of its log text
        quint8 level = 0;   // index into the level texts, or kLevelKept
        Stamp stamp = Stamp::Empty;
    };
    static_assert(sizeof(Row) == 24, "a log row stays small");

    struct Chunk {
        std::unique_ptr<char[]> data;
        quint32 capacity = 0;
        quint32 used = 0;
        quint32 live = 0; // rows whose texts lie here
    };

    // The texts kept beside a line's log text, and where that text starts.
    struct Extras {
        QStringView level;
        QStringView timestamp;
        const char* log = nullptr;
    };

    qsizetype store(QStringView log, QStringView level, Stamp stamp, qint64 msecs, QStringView timestamp);
    quint8 levelIndex(QStringView level);
    void readStamp(QStringView timestamp, Stamp& stamp, qint64& msecs);
    // Room for bytes at the end of the newest block (a new block when it lacks the room).
    char* reserve(qsizetype bytes);
    const char* entry(const Row& row) const;
    // Where the line's log text starts, and its kept level and timestamp texts (as UTF-8).
    const char* logStart(const Row& row, std::string_view* keptLevel, std::string_view* keptStamp) const;
    Chunk& chunkOf(quint32 sequence) { return m_chunks[std::size_t(sequence - m_firstChunk)]; }
    const Chunk& chunkOf(quint32 sequence) const { return m_chunks[std::size_t(sequence - m_firstChunk)]; }

    QString m_traceId;
    std::deque<Row> m_rows;
    std::deque<Chunk> m_chunks;
    quint32 m_firstChunk = 0; // the sequence number of m_chunks.front()
    quint32 m_nextCapacity;
    // Level texts other than the usual ones, in order of first use.
    std::vector<QString> m_levels;
    // The last timestamp text read and what it read as: a busy log repeats it line after line.
    char16_t m_lastStampText[32] = {};
    qsizetype m_lastStampSize = -1;
    qint64 m_lastStampMsecs = 0;
    Stamp m_lastStamp = Stamp::Empty;
    // Keys that turn a line's place in the blocks into its id.
    quint64 m_idHigh = 0;
    quint64 m_idKey = 0;
};

} // namespace quorvel
