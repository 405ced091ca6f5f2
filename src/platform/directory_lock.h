// One interactive session per working directory. kalderox and its module
// write Geo.Dat, Trag.Dat and the state file there, and a second session
// in the same directory would compute with the first one's data and
// replace its files unseen; so a session holds the lock file Kalderox.Lck
// (flock(2), the holder's process number written in it) from its start to
// its end, across the hand-over to the module and back: the descriptor
// passes through the exec, its number in KALDEROX_LOCK. The kernel lets go
// of it however the last program of the session ends, a signal or kill -9
// included, so a file left behind by a session that is gone is taken over.
#pragma once

#include <string>

#include "platform/process.h"

namespace kx {

inline constexpr const char* kLockFile = "Kalderox.Lck";
inline constexpr const char* kLockVariable = "KALDEROX_LOCK";

struct DirectoryLock {
  // Another session holds the directory: this one must not go on.
  bool held_elsewhere = false;
  long holder = 0;  // its process number as written in the file, 0 unknown
};

// Takes the lock of the working directory for this process, or keeps the
// one handed over to it through the exec. Where no lock file can be made
// or opened (a directory that cannot be written, a link or no regular file
// under the name), the session goes on without one: no other session
// could lock there either, and none can save there.
DirectoryLock LockWorkingDirectory();

// The German report of a directory held by another session.
std::string LockRefusal(const DirectoryLock& lock);

// Lets the lock pass to the program that the exec of proc starts (chained
// before what proc already does before its exec).
void HandLockOverOnExec(PosixProcess& proc);

}  // namespace kx
