#pragma once
// Memory figures of the running process for benchmarks: the resident set now and at its peak
// (from /proc/self/status, in KiB), and the bytes malloc holds for live allocations.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>

#include <malloc.h>

#include <algorithm>
#include <cstddef>

namespace quorvel::bench {

// The value of one "Name:   123 kB" line of /proc/self/status in KiB, or -1.
inline qint64 statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The largest resident set size the process has had so far, in KiB.
inline qint64 peakResidentKiB()
{
    return statusKiB("VmHWM");
}

// The resident set size now, in KiB.
inline qint64 residentKiB()
{
    return statusKiB("VmRSS");
}

// The bytes of live heap allocations, after malloc has given back what it can.
inline std::size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The resident KiB of each mapped file (the heap and anonymous memory as "[anon]"), largest first:
// where the resident set of the process lies.
inline QList<QPair<QByteArray, qint64>> residentByMapping()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QHash<QByteArray, qint64> kib;
    QByteArray current;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            kib[current] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        // A mapping's first line: address range, permissions, offset, device, inode, path.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':'))
            current = fields.size() >= 6 && !fields[5].startsWith("[stack") ? fields[5] : QByteArray("[anon]");
        if (current == "[heap]")
            current = "[anon]";
    }
    QList<QPair<QByteArray, qint64>> sorted;
    for (auto it = kib.cbegin(); it != kib.cend(); ++it)
        sorted.append({it.key(), it.value()});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

} // namespace quorvel::bench
