// The temporary files of a replacement, "NAME.tmp-PID-<n><6 hex digits>",
// and the clean-up of those that a process left behind when it ended in
// the middle of a save (kill -9, a power cut): the old file stays whole
// then, but its temporary would stay for good.
#pragma once

#include <string>
#include <string_view>

namespace kx {

// A name for the temporary of `name` that no other save uses: unique among
// the saves of this process (a counter) and of others (the process id and
// a random part).
std::string TemporaryName(const std::string& name);

// The process id in a file name of that pattern (whatever the name before
// ".tmp-"), or 0 for any other name.
long TemporaryOwner(std::string_view file_name);

// Removes from `dir` the regular files of that pattern that belong to this
// user and whose process no longer exists (kill(pid, 0) fails with ESRCH).
// A failure is passed over: the clean-up never makes a save fail.
void RemoveOrphanedTemporaries(const std::string& dir);

}  // namespace kx
