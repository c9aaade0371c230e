#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

/// Writes one file so that no failure destroys what stands at its path, and keeps the reason of
/// a failure as the system words it ("No space left on device").
///
/// A regular file, or a path where nothing stands yet, is written as a new file beside it (in the
/// same folder, under a hidden name) that replaces it by a rename only once it is whole; a failure
/// at any point removes the new file and leaves the old one as it was. A symbolic link is
/// followed: the file it names is replaced, the link stays. Anything else standing at the path (a
/// device such as /dev/null or /dev/full, a FIFO, a terminal), and any path in /dev or /proc (a
/// descriptor such as /dev/stdout), is written through in place and never removed or replaced. A
/// folder, or a path in a folder that does not exist, fails at open().
///
/// One writer is used by one thread at a time; writers of different files are independent.
class FileWriter {
 public:
  enum class Mode {
    /// The target changes once, at commit(), to everything written.
    Whole,
    /// For a file that grows while the program runs (a log, a recording), so that a crash keeps
    /// what came before it: open() replaces the target by an empty file that has shown it takes a
    /// write, and each write lands in it at once. A write that fails cuts the file back to the
    /// writes before it and ends the writer.
    AsItGoes,
  };

  FileWriter() = default;
  /// Opens `path`, as open() does.
  explicit FileWriter(const std::string& path, Mode mode = Mode::Whole) { open(path, mode); }
  /// A Whole writer that was not committed leaves the target as it was.
  ~FileWriter();
  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&& other) noexcept;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Starts writing `path` (ending what this writer wrote before, uncommitted). False, error()
  /// set, when it cannot be written at all: a folder, a missing folder, a device that refuses
  /// writes (/dev/full), no room for a first byte (AsItGoes).
  bool open(const std::string& path, Mode mode = Mode::Whole);
  /// Writes all of `bytes`. False, error() set, when the file takes only part of them (a full
  /// disk; a pipe whose reader has gone fails with EPIPE and does not end the process); every
  /// later write and commit() then fail too, and a Whole writer's new file is already gone.
  bool write(std::string_view bytes);
  bool write(const void* data, size_t size) {
    return write(std::string_view(static_cast<const char*>(data), size));
  }
  /// Ends the file: a Whole writer's file takes the target's place. False, error() set, when it
  /// could not be made whole (the target is then as it was) or the writer is not open.
  bool commit();

  /// Open, and no write has failed.
  bool isOpen() const { return fd_ >= 0; }
  /// Why the file could not be opened, written or put in place; empty while all is well.
  const std::string& error() const { return error_; }
  /// After a failed write of an AsItGoes writer: true when what the file kept ends with a whole
  /// write (it was cut back, or it keeps nothing: a pipe, a terminal), false when the cut failed.
  bool endsWhole() const { return endsWhole_; }
  /// The path it was opened with.
  const std::string& path() const { return path_; }

 private:
  void fail(int err);
  void discard();

  std::string path_;
  std::string target_;  ///< what the new file replaces (the path, links followed)
  std::string temp_;    ///< the new file beside the target; empty when writing in place
  std::string error_;
  Mode mode_ = Mode::Whole;
  int fd_ = -1;
  bool regular_ = false;  ///< the file written is a regular file (it can be cut back)
  bool pipe_ = false;     ///< a FIFO or socket: a write may raise SIGPIPE
  bool endsWhole_ = true;
  int64_t initial_ = 0;  ///< size of a regular file written in place when it was opened
  int64_t written_ = 0;  ///< its size after the last whole write
};

/// Writes `bytes` as the whole file at `path` (FileWriter, Mode::Whole). False, `error` (when
/// given) set to the reason, when it cannot; the target is then as it was.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace eng
