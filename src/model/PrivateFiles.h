#pragma once
// What the application keeps for the user alone: the data directory, the object store, the agents'
// folders and personal files, and the settings file. Folders are 0700 and files 0600, so no other
// user of the computer can read them (skill settings and personal files may hold API keys).
//
// A link is never followed here: what an agent planted in its folder stays as it is, and no mode
// is changed anywhere else through it.

#include <QString>

namespace quorvel {

struct PrivateFiles {
    static constexpr unsigned folderMode = 0700;
    static constexpr unsigned fileMode = 0600;

    // Gives a folder or a plain file at path (not a link to one) the private mode. False when
    // there is no such folder or file, or its mode could not be changed.
    static bool restrict(const QString& path);
    // The same for the entry `name` of the open folder directoryFd.
    static bool restrictAt(int directoryFd, const QString& name);

    // Creates the folder when nothing is at path (missing parents get the usual modes) and makes
    // it private. False when that fails.
    static bool makeFolder(const QString& path);
    // Creates an empty private file when nothing is at path, or makes the file there private.
    // False when that fails.
    static bool makeFile(const QString& path);
};

} // namespace quorvel
