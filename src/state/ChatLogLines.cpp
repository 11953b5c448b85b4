#include "state/ChatLogLines.h"

#include "model/Helpers.h"

#include <QRandomGenerator>
#include <QStringEncoder>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace quorvel {

namespace {

// The first block of a trace is small (most agents print little); each next one doubles up to
// the largest, so a busy trace wastes at most a fraction of one block.
constexpr quint32 kFirstChunk = 512;
constexpr quint32 kLargestChunk = 64 * 1024;
constexpr quint64 kIdMask = (quint64(1) << 62) - 1;
// Full blocks from this size on are compressed (raw deflate), fast rather than small. Log lines
// repeat within a few KiB, so a small window packs them about as well as the largest while the
// packer's own memory stays near 40 KiB instead of a quarter MiB.
constexpr quint32 kPackFrom = 1024;
constexpr int kPackLevel = 1;
constexpr int kPackWindowBits = 12;
constexpr int kPackMemLevel = 5;

// One compressor per thread, reset for each block.
class Packer {
public:
    Packer()
    {
        m_ready = deflateInit2(&m_stream, kPackLevel, Z_DEFLATED, -kPackWindowBits, kPackMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Packer()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    // The bytes compressed; empty when that fails.
    QByteArray pack(const char* data, quint32 size)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return {};
        QByteArray out(qsizetype(deflateBound(&m_stream, size)), Qt::Uninitialized);
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = size;
        m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
        m_stream.avail_out = uInt(out.size());
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            return {};
        out.resize(qsizetype(m_stream.total_out));
        return out;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

Packer& packer()
{
    thread_local Packer instance;
    return instance;
}

// Unpacks exactly size bytes into out; false when the packed bytes do not give that.
bool unpack(const QByteArray& packed, char* out, quint32 size)
{
    z_stream stream{};
    if (inflateInit2(&stream, -kPackWindowBits) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = size;
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return whole;
}

// The levels most lines carry, shared by every trace.
const std::array<QString, 8>& usualLevels()
{
    static const std::array<QString, 8> levels{
        QStringLiteral("info"), QStringLiteral("error"), QStringLiteral("warning"),  QStringLiteral("debug"),
        QStringLiteral("warn"), QStringLiteral("trace"), QStringLiteral("critical"), QStringLiteral("fatal"),
    };
    return levels;
}
constexpr quint8 kUsualLevels = 8;

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Writes "YYYY-MM-DDTHH:MM:SSZ" (with ".mmm" before the "Z" when withMilliseconds) for msecs since
// 1970 in UTC; returns the characters written, or 0 for a year outside 0000-9999.
qsizetype writeStamp(char16_t* out, qint64 msecs, bool withMilliseconds)
{
    constexpr qint64 msPerDay = 86'400'000;
    const qint64 days = floorDiv(msecs, msPerDay);
    qint64 ms = msecs - days * msPerDay;
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const qint64 z = days + 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const qint64 day = doy - (153 * mp + 2) / 5 + 1;
    const qint64 month = mp < 10 ? mp + 3 : mp - 9;
    const qint64 year = yoe + era * 400 + (month <= 2);
    if (year < 0 || year > 9999)
        return 0;
    const qint64 hour = ms / 3'600'000;
    ms -= hour * 3'600'000;
    const qint64 minute = ms / 60'000;
    ms -= minute * 60'000;
    const qint64 second = ms / 1000;
    ms -= second * 1000;

    char16_t* p = out;
    const auto digits = [&p](qint64 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            p[i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
        p += count;
    };
    digits(year, 4);
    *p++ = u'-';
    digits(month, 2);
    *p++ = u'-';
    digits(day, 2);
    *p++ = u'T';
    digits(hour, 2);
    *p++ = u':';
    digits(minute, 2);
    *p++ = u':';
    digits(second, 2);
    if (withMilliseconds) {
        *p++ = u'.';
        digits(ms, 3);
    }
    *p++ = u'Z';
    return p - out;
}

// The UTF-8 bytes of text at most (exact for text without surrogates).
qsizetype utf8Bound(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
    return bytes;
}

qsizetype varintSize(quint64 value)
{
    qsizetype size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

char* writeVarint(char* out, quint64 value)
{
    while (value >= 0x80) {
        *out++ = char(0x80 | (value & 0x7F));
        value >>= 7;
    }
    *out++ = char(value);
    return out;
}

const char* readVarint(const char* in, quint64& value)
{
    value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(*in++);
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return in;
        shift += 7;
    }
}

// Writes a kept text: its UTF-8 length, then its bytes.
char* writeKept(char* out, const QByteArray& utf8)
{
    out = writeVarint(out, quint64(utf8.size()));
    std::memcpy(out, utf8.constData(), std::size_t(utf8.size()));
    return out + utf8.size();
}

const char* readKept(const char* in, std::string_view* text)
{
    quint64 size = 0;
    in = readVarint(in, size);
    if (text)
        *text = std::string_view(in, std::size_t(size));
    return in + size;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

ChatLogLines::ChatLogLines(QString traceId) : m_traceId(std::move(traceId)), m_nextCapacity(kFirstChunk)
{
    m_idHigh = QRandomGenerator::global()->generate64();
    m_idKey = QRandomGenerator::global()->generate64() & kIdMask;
}

ChatLogLines::~ChatLogLines() = default;

ChatLog ChatLogLines::at(qsizetype row) const
{
    return ChatLog(id(row), m_traceId, log(row), level(row), timestamp(row));
}

const char* ChatLogLines::blockText(quint32 sequence) const
{
    const Chunk& chunk = chunkOf(sequence);
    if (chunk.data)
        return chunk.data.get();
    for (const Unpacked& slot : m_unpacked) {
        if (!slot.text.isEmpty() && slot.sequence == sequence)
            return slot.text.constData();
    }
    Unpacked& slot = m_unpacked[m_nextUnpacked];
    m_nextUnpacked = (m_nextUnpacked + 1) % m_unpacked.size();
    slot.sequence = sequence;
    slot.text = QByteArray(qsizetype(chunk.used), Qt::Uninitialized);
    // Only a failed allocation fails here: the block was packed by this trace.
    if (!unpack(chunk.packed, slot.text.data(), chunk.used)) {
        slot.text = QByteArray();
        return nullptr;
    }
    return slot.text.constData();
}

void ChatLogLines::forgetUnpacked(quint32 sequence)
{
    for (Unpacked& slot : m_unpacked) {
        if (slot.sequence == sequence)
            slot.text = QByteArray();
    }
}

bool ChatLogLines::entry(const Row& row, Entry& entry) const
{
    const char* p = blockText(row.chunk());
    if (!p)
        return false;
    p += row.offset();
    if (row.level() == kLevelKept)
        p = readKept(p, &entry.level);
    if (row.stamp() == Stamp::Text)
        p = readKept(p, &entry.timestamp);
    readKept(p, &entry.log);
    return true;
}

QString ChatLogLines::log(qsizetype row) const
{
    Entry e;
    return entry(m_rows[std::size_t(row)], e) ? fromUtf8(e.log) : QString();
}

QString ChatLogLines::level(qsizetype row) const
{
    const Row& r = m_rows[std::size_t(row)];
    const quint8 level = r.level();
    if (level < kUsualLevels)
        return usualLevels()[level];
    if (level != kLevelKept)
        return m_levels[std::size_t(level - kUsualLevels)];
    Entry e;
    return entry(r, e) ? fromUtf8(e.level) : QString();
}

QString ChatLogLines::timestamp(qsizetype row) const
{
    const Row& r = m_rows[std::size_t(row)];
    switch (r.stamp()) {
    case Stamp::Empty: return {};
    case Stamp::Seconds:
    case Stamp::Milliseconds: {
        char16_t text[32];
        const qsizetype size = writeStamp(text, r.msecs, r.stamp() == Stamp::Milliseconds);
        return QString(reinterpret_cast<const QChar*>(text), size);
    }
    case Stamp::Text: break;
    }
    Entry e;
    return entry(r, e) ? fromUtf8(e.timestamp) : QString();
}

QUuid ChatLogLines::id(qsizetype row) const
{
    // Every line has its own place in the blocks, never reused within the trace: mixed with the
    // trace's keys (a one-to-one mix of 62 bits) it gives a random-looking version 4 id.
    const Row& r = m_rows[std::size_t(row)];
    quint64 x = ((quint64(r.chunk()) << 32) | r.offset()) & kIdMask;
    x ^= m_idKey;
    x = (x * 0x9E3779B97F4A7C15ULL) & kIdMask;
    x ^= x >> 29;
    x = (x * 0xBF58476D1CE4E5B9ULL) & kIdMask;
    x ^= x >> 31;
    const quint64 low = x | (quint64(1) << 63);
    const quint64 high = (m_idHigh & ~quint64(0xF000)) | 0x4000;
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56), uchar(low >> 48), uchar(low >> 40),
                 uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

void ChatLogLines::readStamp(QStringView timestamp, Stamp& stamp, qint64& msecs)
{
    const qsizetype size = timestamp.size();
    if (size == 0) {
        stamp = Stamp::Empty;
        msecs = 0;
        return;
    }
    if (size == m_lastStampSize && std::memcmp(timestamp.utf16(), m_lastStampText, std::size_t(size) * 2) == 0) {
        stamp = m_lastStamp;
        msecs = m_lastStampMsecs;
        return;
    }
    const std::optional<qint64> read = iso8601Milliseconds(timestamp);
    stamp = Stamp::Text;
    msecs = read.value_or(0);
    if (read && (size == 20 || size == 24)) {
        char16_t text[32];
        const bool withMilliseconds = size == 24;
        if (writeStamp(text, *read, withMilliseconds) == size && std::memcmp(text, timestamp.utf16(), std::size_t(size) * 2) == 0)
            stamp = withMilliseconds ? Stamp::Milliseconds : Stamp::Seconds;
    }
    if (size <= qsizetype(std::size(m_lastStampText))) {
        std::memcpy(m_lastStampText, timestamp.utf16(), std::size_t(size) * 2);
        m_lastStampSize = size;
        m_lastStamp = stamp;
        m_lastStampMsecs = msecs;
    }
}

quint8 ChatLogLines::levelIndex(QStringView level)
{
    const auto& usual = usualLevels();
    for (quint8 i = 0; i < kUsualLevels; ++i) {
        if (usual[i] == level)
            return i;
    }
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        if (m_levels[i] == level)
            return quint8(kUsualLevels + i);
    }
    // A server sending ever new levels keeps the rest beside each line.
    if (kUsualLevels + m_levels.size() >= kLevelKept)
        return kLevelKept;
    m_levels.push_back(level.toString());
    return quint8(kUsualLevels + m_levels.size() - 1);
}

qsizetype ChatLogLines::insert(QStringView log, QStringView level, QStringView timestamp)
{
    Stamp stamp = Stamp::Empty;
    qint64 msecs = 0;
    readStamp(timestamp, stamp, msecs);
    return store(log, level, stamp, msecs, timestamp);
}

qsizetype ChatLogLines::insertAtSecond(QStringView log, QStringView level, qint64 msecs)
{
    char16_t text[32];
    const qsizetype size = writeStamp(text, msecs, false);
    if (size == 0 || msecs % 1000 != 0) {
        // Outside the years the short form covers: kept as the text a date would print.
        const QString kept = iso8601Text(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
        return store(log, level, Stamp::Text, msecs, kept);
    }
    return store(log, level, Stamp::Seconds, msecs, {});
}

char* ChatLogLines::reserve(qsizetype bytes)
{
    if (!m_chunks.empty()) {
        Chunk& last = m_chunks.back();
        // A row holds offsets below 2^26: only a block made for one very long line gets that far.
        if (last.used < kOffsetLimit && qsizetype(last.capacity - last.used) >= bytes)
            return last.data.get() + last.used;
    }
    return nullptr;
}

void ChatLogLines::seal(Chunk& chunk)
{
    if (chunk.live == 0) {
        chunk.data.reset();
        return;
    }
    // Small blocks (a trace that prints little) are not worth unpacking on every read.
    if (chunk.used < kPackFrom)
        return;
    QByteArray packed = packer().pack(chunk.data.get(), chunk.used);
    if (packed.isEmpty() || packed.size() > qsizetype(chunk.used) - qsizetype(chunk.used / 8))
        return;
    packed.squeeze();
    chunk.packed = std::move(packed);
    chunk.data.reset();
}

qsizetype ChatLogLines::store(QStringView log, QStringView level, Stamp stamp, qint64 msecs, QStringView timestamp)
{
    const quint8 levelSlot = levelIndex(level);
    QByteArray keptLevel;
    QByteArray keptStamp;
    qsizetype extras = 0;
    if (levelSlot == kLevelKept) {
        keptLevel = level.toUtf8();
        extras += varintSize(quint64(keptLevel.size())) + keptLevel.size();
    }
    if (stamp == Stamp::Text) {
        keptStamp = timestamp.toUtf8();
        extras += varintSize(quint64(keptStamp.size())) + keptStamp.size();
    }

    // Room for the longest UTF-8 the text can take and its length; near the end of a block, for
    // its true size.
    qsizetype bound = log.size() * 3;
    char* out = reserve(extras + varintSize(quint64(bound)) + bound);
    if (!out) {
        bound = utf8Bound(log);
        const qsizetype needed = extras + varintSize(quint64(bound)) + bound;
        out = reserve(needed);
        if (!out) {
            Chunk chunk;
            chunk.capacity = std::max(m_nextCapacity, quint32(needed));
            chunk.data.reset(new char[chunk.capacity]);
            m_nextCapacity = std::min(m_nextCapacity * 2, kLargestChunk);
            if (!m_chunks.empty())
                seal(m_chunks.back());
            m_chunks.push_back(std::move(chunk));
            dropGoneBlocks();
            out = m_chunks.back().data.get();
        }
    }
    Chunk& chunk = m_chunks.back();
    const quint32 sequence = (m_firstChunk + quint32(m_chunks.size() - 1)) & kSequenceMask;
    Row row;
    row.msecs = msecs;
    row.place = Row::pack(sequence, chunk.used, levelSlot, stamp);
    char* p = out;
    if (levelSlot == kLevelKept)
        p = writeKept(p, keptLevel);
    if (stamp == Stamp::Text)
        p = writeKept(p, keptStamp);
    // The text goes after room for the length its bound takes, and moves up when its true length
    // takes less.
    char* text = p + varintSize(quint64(bound));
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype length = encoder.appendToBuffer(text, log) - text;
    char* start = writeVarint(p, quint64(length));
    if (start != text)
        std::memmove(start, text, std::size_t(length));
    // Every line takes at least its length's byte, so no two lines share a place (their ids differ).
    chunk.used += quint32(start + length - out);
    ++chunk.live;

    // Lines almost always arrive in time order: the end is checked first.
    if (m_rows.empty() || msecs >= m_rows.back().msecs) {
        m_rows.push_back(row);
        return size() - 1;
    }
    const auto at
        = std::upper_bound(m_rows.begin(), m_rows.end(), msecs, [](qint64 time, const Row& r) { return time < r.msecs; });
    const qsizetype index = at - m_rows.begin();
    m_rows.insert(at, row);
    return index;
}

void ChatLogLines::dropFront(qsizetype count)
{
    count = std::min(count, size());
    if (count <= 0)
        return;
    const Chunk* newest = &m_chunks.back();
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 sequence = m_rows[std::size_t(i)].chunk();
        Chunk& chunk = chunkOf(sequence);
        if (--chunk.live == 0 && &chunk != newest) {
            chunk.data.reset();
            chunk.packed = QByteArray();
            forgetUnpacked(sequence);
        }
    }
    m_rows.erase(m_rows.begin(), m_rows.begin() + count);
    dropGoneBlocks();
}

void ChatLogLines::dropGoneBlocks()
{
    while (m_chunks.size() > 1 && m_chunks.front().gone()) {
        m_chunks.pop_front();
        m_firstChunk = (m_firstChunk + 1) & kSequenceMask;
    }
}

} // namespace quorvel
