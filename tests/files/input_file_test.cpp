// Every reader of a file the dial maker hands us, or of a settings file found at start-up, meets
// a FIFO, a link to one, a folder and a device, and answers at once with a message naming it.
#include "files/bounded_read.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/errors.h"
#include "files/label_file.h"
#include "files/line_file.h"
#include "input/data_file.h"
#include "settings/language.h"
#include "settings/view_settings.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

using testing::TempDirTest;
namespace fs = std::filesystem;

// Should a reader wait in the opening of a FIFO after all, a writer comes after two seconds and
// leaves at once: the reader then sees an empty file, and the test fails instead of hanging.
class FifoRelease {
public:
    explicit FifoRelease(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~FifoRelease() {
        stop_ = true;
        thread_.join();
    }

private:
    void Run() {
        const auto start = std::chrono::steady_clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) continue;
            // Succeeds only while some reader holds the FIFO open.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class InputFileTest : public TempDirTest {
protected:
    // Makes `name` the odd file of the given kind; returns the path a reader is given.
    std::string MakeOdd(const std::string& kind, const std::string& name) {
        const std::string path = P(name);
        if (kind == "fifo") {
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else if (kind == "link to a fifo") {
            EXPECT_EQ(::mkfifo(P("target.fifo").c_str(), 0600), 0);
            fs::create_symlink(P("target.fifo"), path);
        } else if (kind == "folder") {
            fs::create_directory(path);
        } else if (kind == "device") {
            fs::create_symlink("/dev/zero", path);
        }
        return path;
    }
};

struct Reader {
    const char* what;
    const char* fileName;  // the settings readers look for a fixed name in a folder
    // Reads the file and returns the message it gives (empty: no message at all).
    std::function<std::string(const std::string& path, const std::string& dir)> read;
};

template <typename F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Fault fixed: a FIFO as an input blocked forever, in umbrix-cli and in the window's threads
// (umbrix_1.ini, the file given at start, a label file beside a drawing).
TEST_F(InputFileTest, EveryReaderRefusesWhatIsNoRegularFileAtOnce) {
    const Reader readers[] = {
        {"line file", "sun.rlt", [](auto& p, auto&) { return MessageOf([&] { LineFileReader r(p); }); }},
        {"whole line file", "sun.rlt", [](auto& p, auto&) { return MessageOf([&] { ReadLineFile(p); }); }},
        {"label file", "sun.rll", [](auto& p, auto&) { return MessageOf([&] { ReadLabelFile(p); }); }},
        {"data file", "d.txt",
         [](auto& p, auto&) {
             DataInput in;
             return MessageOf([&] { ReadDataFile(in, p); });
         }},
        // The windows' own settings: the program starts with the built-in values and says why.
        {"last-used data", "umbrix_2.ini",
         [](auto& p, auto&) {
             DataInput in;
             const auto messages = OpenNewSundial(in, p);
             return messages.empty() ? std::string() : messages.front();
         }},
        {"language file", "umbrix_1.ini",
         [](auto&, auto& dir) { return MessageOf([&] { LoadLanguage(kEnglish, dir); }); }},
        {"view settings", "umbrix_0.ini",
         [](auto&, auto& dir) {
             ViewSettings s;
             return MessageOf([&] { ReadViewSettings(s, dir); });
         }},
    };
    const struct {
        const char* kind;
        const char* says;
    } kinds[] = {{"fifo", "is a FIFO or pipe"},
                 {"link to a fifo", "is a FIFO or pipe"},
                 {"folder", "is a folder"},
                 {"device", "is a device"}};
    for (const auto& k : kinds) {
        for (const Reader& r : readers) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            const std::string path = MakeOdd(k.kind, r.fileName);
            FifoRelease release(fs::exists(P("target.fifo")) ? P("target.fifo") : path);
            const auto start = std::chrono::steady_clock::now();
            const std::string message = r.read(path, dir.string());
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_LT(took, std::chrono::seconds(1)) << r.what << " on a " << k.kind;
            EXPECT_NE(message.find(path + ": " + k.says), std::string::npos)
                << r.what << " on a " << k.kind << ": " << message;
        }
    }
}

TEST_F(InputFileTest, BoundedReadTakesARegularFileWholeAndRefusesMore) {
    const std::string path = P("d.txt");
    std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
    EXPECT_EQ(ReadFileBounded(path, 1000, "data file"), std::string(1000, 'x'));
    EXPECT_EQ(ReadFileHead(path, 3, "data file"), "xxx");
    try {
        ReadFileBounded(path, 999, "data file");
        FAIL() << "1000 bytes read with a bound of 999";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), (path + ": more than 999 bytes is too large for a data file").c_str());
    }
    // A file of the kernel's own reports has no size until it is read.
    const std::string status = ReadFileBounded("/proc/self/status", 1 << 20, "status");
    EXPECT_NE(status.find("Name:"), std::string::npos);
    EXPECT_THROW(ReadFileBounded(P("missing.txt"), 10, "data file"), IoError);
}

}  // namespace
}  // namespace umbrix
