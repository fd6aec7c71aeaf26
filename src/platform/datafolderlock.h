#pragma once
// One program per data folder: a lock file in the folder, held from the start until the program ends.
// A lock left behind by a process that no longer runs is taken over.

#include <QLockFile>
#include <QString>

namespace platform {

class DataFolderLock {
public:
    enum class State {
        Held,          // this program holds the folder
        HeldByAnother, // a running program of this machine holds it
        HeldElsewhere, // a lock this machine cannot check (made on another machine, or unreadable): it never expires
        Unavailable,   // no lock file can be made there (the folder cannot be created or written)
    };

    // The data folder's lock; nothing is taken yet.
    DataFolderLock();

    // Creates the data folder (and the folders above it) when it is missing, then takes the lock without
    // waiting.
    State take();

    // The lock file's path.
    QString path() const { return path_; }
    // After a take that found the lock held elsewhere: the host named in the lock file, empty when the
    // file could not be read.
    QString holderHost() const { return holderHost_; }

    static QString fileName();

private:
    bool heldOnThisMachine();

    QString folder_;
    QString path_;
    QLockFile file_;
    QString holderHost_;
};

} // namespace platform
