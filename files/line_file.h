#pragma once
// The line file: nothing but 24-byte records {int32 code, 4 zero bytes, double x, double y},
// little-endian, no header, no trailer. Sundial files (".rlt"), clipped files (".clt") and the
// graph files are all line files. The record, its codes and the sink it is written through are
// the engine's (engine/line_record.h); the writer here is the sink that makes a file of them.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/line_record.h"
#include "files/atomic_file.h"

namespace umbrix {

inline constexpr std::size_t kLineRecordSize = 24;

// Packs a record field by field, reserved bytes zero.
void PackLineRecord(const LineRecord& r, unsigned char out[kLineRecordSize]);
LineRecord UnpackLineRecord(const unsigned char in[kLineRecordSize]);

// Writes a line file atomically: the records go to a temporary file that replaces the target
// only at Close(). Destroyed without Close(), it leaves the target untouched. A record whose x
// or y is not a finite number is refused with FormatError, as the reader would refuse it.
class LineFileWriter : public LineSink {
public:
    explicit LineFileWriter(const std::string& path);
    void WriteLineRecord(std::int32_t code, double x, double y) override;
    void Close();
    // Closes the line file together with its companion (already written): the companion takes
    // its place first and the line file last, and after any failure both old files are as they
    // were (CommitTogether).
    void CloseWith(AtomicFile& companion);
    // The same with several companions (a data file and a label file): they take their places in
    // the order given, the line file last.
    void CloseWith(std::span<AtomicFile* const> companions);
    // The same, and the files named in `removals` (an earlier drawing's companion or label file)
    // go in the same set: all of it happens or none.
    void CloseWith(std::span<AtomicFile* const> companions, std::span<const std::string> removals);
    std::uint64_t count() const { return count_; }
    const std::string& path() const { return file_.path(); }

private:
    AtomicFile file_;
    std::vector<unsigned char> buffer_;
    std::uint64_t count_ = 0;
    void Flush();
};

// Reads a line file record by record: the one reader of every command and window, so that every
// one of them refuses the same files with the same message. Only a regular file is read (a FIFO,
// a pipe, a folder or a device is refused at once, see InputFile). Stops after the last whole
// record: trailing bytes that do not fill a record are not read (trailing_bytes() tells how many
// there were).
// Throws IoError when the file cannot be opened or read, FormatError "PATH: record N: ..." for a
// record whose code lies outside 0..9, whose x or y is not a finite number, for a layer record
// whose x is beyond kLayerCodeLimit, and for an arc or circle group cut off by the end of the
// file (N is then the group's first record).
class LineFileReader {
public:
    explicit LineFileReader(const std::string& path);
    ~LineFileReader();
    LineFileReader(const LineFileReader&) = delete;
    LineFileReader& operator=(const LineFileReader&) = delete;

    // False at the end of the file.
    bool Next(LineRecord& r);
    std::uint64_t record_count() const { return total_; }
    std::uint64_t records_read() const { return read_; }
    std::uint64_t trailing_bytes() const { return trailing_; }
    const std::string& path() const { return path_; }

private:
    void CheckRecord(const LineRecord& r);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::uint64_t total_ = 0;
    std::uint64_t read_ = 0;
    std::uint64_t trailing_ = 0;
    int groupRest_ = 0;  // records still to come of the current arc or circle group
};

// A layer record's x is a character code; its magnitude stays below 2^31.
inline constexpr double kLayerCodeLimit = 2147483648.0;

// The most records ReadLineFile holds in memory (1.5 GB), as many as the drawing window shows.
inline constexpr std::uint64_t kMaxLineRecordsInMemory = std::uint64_t{1} << 26;

// Reads a whole line file into memory. Throws as LineFileReader does, and IoError for a file of
// more than kMaxLineRecordsInMemory records.
std::vector<LineRecord> ReadLineFile(const std::string& path);
// Writes records as a line file, atomically.
void WriteLineFile(const std::string& path, const std::vector<LineRecord>& records);

}  // namespace umbrix
