#pragma once
// Writing and unpacking ZIP archives (libzip).
//
// Both work beneath their folder through ConfinedFolder, never through a link. Unpacking is safe
// against hostile archives: entries with absolute names or ".." components are refused, nothing is
// ever written outside the destination (no entry passes through a link, and an existing symbolic
// link at an entry's place is replaced, never followed), and symbolic links whose target lies
// outside the destination (or holding a NUL byte) are refused.
// Entry checksums are verified. Before anything is written, an archive whose entries state more
// than the free space of the destination's disk (or than the caller's bound) is refused, and an
// entry that holds more than it states is refused as soon as it passes that size, so a deflate
// bomb never fills the disk. A failed unpack takes back everything it did. The functions are safe
// to call from a worker thread.

#include <QString>

#include <functional>
#include <optional>

namespace quorvel {

class ZipArchive {
public:
    // Receives the fraction completed (0 to 1) of an unpack, from the thread that unpacks.
    using Progress = std::function<void(double fraction)>;

    // Writes everything inside `folder` (not the folder's own name; hidden entries skipped, links
    // left out with a debug line) into a new archive at `archivePath`, stored without compression;
    // an empty folder gives a valid empty archive. Throws ZipError; returns only when the archive
    // file is there.
    static void writeStored(const QString& folder, const QString& archivePath);

    // Unpacks `archivePath` into `destination` (created when missing). With `requiredTopFolder`,
    // every entry must lie inside that top folder of the archive; with `sizeLimit`, the entries
    // together may unpack to that many bytes at most. Throws ZipError; after a failure the
    // destination is as it was before the call (entries it made are removed, files it replaced put
    // back, and the destination itself removed when the call created it).
    static void extract(const QString& archivePath, const QString& destination, const Progress& progress = {},
                        const QString& requiredTopFolder = {}, std::optional<quint64> sizeLimit = std::nullopt);
};

} // namespace quorvel
