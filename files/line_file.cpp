#include "files/line_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/errors.h"
#include "engine/numeric.h"
#include "files/bounded_read.h"

namespace umbrix {

namespace {

void PutU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU64(unsigned char* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t GetU32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
std::uint64_t GetU64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
double BitsToDouble(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}
std::uint64_t DoubleToBits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

constexpr std::size_t kBufferRecords = 4096;

}  // namespace

void PackLineRecord(const LineRecord& r, unsigned char out[kLineRecordSize]) {
    PutU32(out, static_cast<std::uint32_t>(r.code));
    PutU32(out + 4, 0);
    PutU64(out + 8, DoubleToBits(r.x));
    PutU64(out + 16, DoubleToBits(r.y));
}

LineRecord UnpackLineRecord(const unsigned char in[kLineRecordSize]) {
    LineRecord r;
    r.code = static_cast<std::int32_t>(GetU32(in));
    r.x = BitsToDouble(GetU64(in + 8));
    r.y = BitsToDouble(GetU64(in + 16));
    return r;
}

LineFileWriter::LineFileWriter(const std::string& path) : file_(path) {
    buffer_.reserve(kBufferRecords * kLineRecordSize);
}

void LineFileWriter::WriteLineRecord(std::int32_t code, double x, double y) {
    // A line file never holds what its reader refuses: an overflowing scale (a huge gnomon
    // divided by a tiny drawing scale) ends the writing instead, and the old file stays.
    if (!std::isfinite(x) || !std::isfinite(y))
        throw FormatError(path() + ": record " + std::to_string(count_ + 1) +
                          ": a coordinate is not a finite number; nothing was written");
    unsigned char rec[kLineRecordSize];
    PackLineRecord({code, x, y}, rec);
    buffer_.insert(buffer_.end(), rec, rec + kLineRecordSize);
    ++count_;
    if (buffer_.size() >= kBufferRecords * kLineRecordSize) Flush();
}

void LineFileWriter::Flush() {
    file_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void LineFileWriter::Close() {
    Flush();
    file_.Commit();
}

void LineFileWriter::CloseWith(AtomicFile& companion) {
    Flush();
    CommitTogether(companion, file_);
}

void LineFileWriter::CloseWith(std::span<AtomicFile* const> companions) { CloseWith(companions, {}); }

void LineFileWriter::CloseWith(std::span<AtomicFile* const> companions, std::span<const std::string> removals) {
    Flush();
    std::vector<AtomicFile*> files(companions.begin(), companions.end());
    files.push_back(&file_);
    CommitTogether(files, removals);
}

LineFileReader::LineFileReader(const std::string& path) : path_(path) {
    InputFile in(path, "line file");
    const std::uint64_t size = in.size();
    file_ = in.ReleaseToStream();
    total_ = size / kLineRecordSize;
    trailing_ = size % kLineRecordSize;
}

LineFileReader::~LineFileReader() {
    if (file_) std::fclose(file_);
}

bool LineFileReader::Next(LineRecord& r) {
    if (read_ >= total_) return false;
    unsigned char rec[kLineRecordSize];
    if (std::fread(rec, 1, kLineRecordSize, file_) != kLineRecordSize)
        throw IoError(path_, "record " + std::to_string(read_ + 1) + ": the file ends early");
    r = UnpackLineRecord(rec);
    ++read_;
    CheckRecord(r);
    return true;
}

void LineFileReader::CheckRecord(const LineRecord& r) {
    auto refuse = [this](const std::string& why) {
        throw FormatError(path_ + ": record " + std::to_string(read_) + ": " + why);
    };
    if (r.code < 0 || r.code > 9) refuse("code " + std::to_string(r.code) + " is not a line-file code");
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) refuse("a coordinate is not a finite number");
    // Every reader takes a layer as a whole number (a letter's character code): a value beyond
    // the whole numbers of the record's own code field names no layer any reader could agree on.
    if (r.code == kLayer && !(std::fabs(r.x) < kLayerCodeLimit))
        refuse("layer " + FormatRoundTrip(r.x) + " is not a layer code");
    if (groupRest_ > 0) {
        --groupRest_;
    } else if (r.code == kArc || r.code == kCircle) {
        // An arc or circle is three records; one cut off by the end of the file has no centre
        // or no radius, and every reader refuses it alike, whether it draws arcs or passes them.
        if (total_ - read_ < 2) refuse("the file ends inside an arc or circle group");
        groupRest_ = 2;
    }
}

std::vector<LineRecord> ReadLineFile(const std::string& path) {
    LineFileReader reader(path);
    if (reader.record_count() > kMaxLineRecordsInMemory)
        throw IoError(path, "holds " + std::to_string(reader.record_count()) +
                                " records; at most " + std::to_string(kMaxLineRecordsInMemory) +
                                " are read into memory");
    std::vector<LineRecord> out;
    out.reserve(static_cast<std::size_t>(reader.record_count()));
    LineRecord r;
    while (reader.Next(r)) out.push_back(r);
    return out;
}

void WriteLineFile(const std::string& path, const std::vector<LineRecord>& records) {
    LineFileWriter w(path);
    for (const auto& r : records) w.WriteLineRecord(r.code, r.x, r.y);
    w.Close();
}

}  // namespace umbrix
