// The signals of a command-line filter (kalderox-cli), whatever the parent
// left set: a reader that has gone (calc | head) ends the program at once
// and without a word, by SIGPIPE, as it ends cat or grep; a write past the
// file size limit (ulimit -f) fails with EFBIG and is reported like a full
// disk, with the file's temporary removed, instead of SIGXFSZ ending the
// program in the middle of a save.
#pragma once

namespace kx {

void TakeFilterSignals();

}  // namespace kx
