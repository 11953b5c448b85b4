#pragma once
// The log lines of one trace, ordered by time and held compactly: the trace id once, each line a
// 16-byte row (its time in milliseconds, where its text lies, its level as an index into shared
// texts) and its text as UTF-8 in large shared blocks. A block that is full is compressed (logs
// repeat themselves a lot) and unpacked again when one of its lines is read; the few blocks read
// last stay unpacked. A timestamp that the row's time reproduces exactly (the usual "…:SSZ" and
// "…:SS.mmmZ" forms, or none) is not kept as text; any other timestamp and any unusual level are
// kept beside the line's text. Lines are handed out as ChatLog values built on demand, each with
// an id that stays the same for as long as the line is kept. Reading may unpack a block, so one
// trace is read and written from one thread only.
//
// This form holds two figures: agent_log_bench and state_lists_bench, lines streamed into the Log
// tab (at least 200,000 a second), and startup_memory_bench, the window's peak with 100,000 log
// lines loaded (at most 45 MiB over an empty window).

#include "chat/ChatLog.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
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

    // A row packs where its texts lie and how its level and timestamp are kept into one word:
    // the block's sequence number (26 bits, counted modulo 2^26: far more blocks than a trace
    // keeps at once), the offset in that block (26 bits), the level index (8 bits) and the stamp
    // form (2 bits).
    static constexpr quint32 kSequenceMask = (quint32(1) << 26) - 1;
    static constexpr quint32 kOffsetLimit = quint32(1) << 26;
    struct Row {
        qint64 msecs = 0; // the time the line orders by (0 when its timestamp cannot be read)
        quint64 place = 0;

        static quint64 pack(quint32 chunk, quint32 offset, quint8 level, Stamp stamp)
        {
            return (quint64(chunk & kSequenceMask) << 38) | (quint64(offset) << 12) | (quint64(level) << 4) | quint64(stamp);
        }
        quint32 chunk() const { return quint32(place >> 38); }
        quint32 offset() const { return quint32(place >> 12) & (kOffsetLimit - 1); }
        quint8 level() const { return quint8(place >> 4); }
        Stamp stamp() const { return Stamp(place & 3); }
    };
    static_assert(sizeof(Row) == 16, "a log row stays small");

    struct Chunk {
        std::unique_ptr<char[]> data; // the texts as written (none once packed or dropped)
        QByteArray packed; // the texts compressed, once the block is full
        quint32 capacity = 0;
        quint32 used = 0;
        quint32 live = 0; // rows whose texts lie here

        // Neither written nor packed texts are left: none of its lines is kept.
        bool gone() const { return !data && packed.isEmpty(); }
    };

    // A packed block unpacked for reading.
    struct Unpacked {
        quint32 sequence = 0;
        QByteArray text; // empty when the slot is free
    };

    // The texts of one line: its log text, and the level and timestamp texts kept beside it.
    struct Entry {
        std::string_view log;
        std::string_view level;
        std::string_view timestamp;
    };

    qsizetype store(QStringView log, QStringView level, Stamp stamp, qint64 msecs, QStringView timestamp);
    quint8 levelIndex(QStringView level);
    void readStamp(QStringView timestamp, Stamp& stamp, qint64& msecs);
    // Room for bytes at the end of the newest block (a new block when it lacks the room).
    char* reserve(qsizetype bytes);
    // Done with writing to a block: dropped when none of its lines is kept, else compressed.
    void seal(Chunk& chunk);
    // The texts of the block with that sequence number, unpacked when packed (null if that fails).
    const char* blockText(quint32 sequence) const;
    void forgetUnpacked(quint32 sequence);
    // Lets go of the oldest blocks while they are gone (the newest stays).
    void dropGoneBlocks();
    // Reads the texts of the line in row; false when its block cannot be read.
    bool entry(const Row& row, Entry& entry) const;
    std::size_t chunkIndex(quint32 sequence) const { return std::size_t((sequence - m_firstChunk) & kSequenceMask); }
    Chunk& chunkOf(quint32 sequence) { return m_chunks[chunkIndex(sequence)]; }
    const Chunk& chunkOf(quint32 sequence) const { return m_chunks[chunkIndex(sequence)]; }

    QString m_traceId;
    std::deque<Row> m_rows;
    std::deque<Chunk> m_chunks;
    quint32 m_firstChunk = 0; // the sequence number of m_chunks.front() (modulo 2^26)
    // The packed blocks read last, unpacked; the next slot to reuse.
    mutable std::array<Unpacked, 3> m_unpacked;
    mutable std::size_t m_nextUnpacked = 0;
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
