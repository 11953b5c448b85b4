#pragma once
// Memory figures of the running process for benchmarks: the resident set now and at its peak
// (from /proc/self/status, in KiB), and the bytes malloc holds for live allocations.

#include <QByteArray>
#include <QFile>

#include <malloc.h>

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
inline qint64 peakResidentKiB() { return statusKiB("VmHWM"); }

// The resident set size now, in KiB.
inline qint64 residentKiB() { return statusKiB("VmRSS"); }

// The bytes of live heap allocations, after malloc has given back what it can.
inline std::size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

} // namespace quorvel::bench
