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
        HeldByAnother, // a running program holds it
        Unavailable,   // no lock file can be made there (the folder cannot be created or written)
    };

    // The data folder's lock; nothing is taken yet.
    DataFolderLock();

    // Creates the data folder (one level) when it is missing, then takes the lock without waiting.
    State take();

    static QString fileName();

private:
    QString folder_;
    QLockFile file_;
};

} // namespace platform
