#pragma once
// The record every drawing is made of, as the engine hands it on: a code and a point. Where the
// records go is the caller's choice through a LineSink; files/line_file.h writes them as a line
// file, 24 bytes each.
#include <cstdint>
#include <vector>

namespace umbrix {

// Record codes.
enum LineCode : std::int32_t {
    kGnomon = 0,       // x: gnomon length or thread height; y: 1.0 in the first record of a scaled file
    kStart = 1,        // first point of a polyline
    kNext = 2,         // next point of the current polyline
    kArc = 3,          // group of three: start point, centre, (radius, sweep degrees)
    kCircle = 4,       // group of three laid out as an arc
    kGraphMarker = 8,  // right after the code-0 record of a graph file
    kLayer = 9,        // x: character code of the layer letter, or 36 for '$'
};

struct LineRecord {
    std::int32_t code = 0;
    double x = 0;
    double y = 0;
    bool operator==(const LineRecord&) const = default;
};

// Where the engine and the exporters send their records.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void WriteLineRecord(std::int32_t code, double x, double y) = 0;
};

// Keeps the records in memory: for tests and for drawing without a file.
class MemorySink : public LineSink {
public:
    void WriteLineRecord(std::int32_t code, double x, double y) override {
        records.push_back({code, x, y});
    }
    std::vector<LineRecord> records;
};

// Counts the records without keeping them (benchmarks).
class CountingSink : public LineSink {
public:
    void WriteLineRecord(std::int32_t, double, double) override { ++count; }
    std::uint64_t count = 0;
};

}  // namespace umbrix
