#pragma once

namespace eng {

/// Readies the process for the files it writes; the first thing a program's main calls, before
/// anything opens a file:
/// - a standard descriptor (0, 1 or 2) that whoever started the program left closed is opened on
///   /dev/null, so that the next file opened (the events file, say) does not take its number and
///   receive console lines or driver answers;
/// - a limit on the size of files (`ulimit -f`) makes a write beyond it fail ("File too large"),
///   as a full disk does, instead of ending the process.
void prepareProcess();

}  // namespace eng
