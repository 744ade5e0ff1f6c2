/*
 * SetUp and TearDown bracket each test with an empty folder, and the helpers between them reach
 * files in it by bare name through P. Write uses the program's own line-file writer, while
 * ReadText and Lines look at the raw result. Shell parks its output in two dot files and removes
 * them before returning, so that Hidden does not report them.
 */
#pragma once
// A fresh folder per test, small file helpers and a runner for umbrix-cli, shared by the exporter
// tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/line_file.h"

namespace umbrix::testing {

namespace fs = std::filesystem;

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would otherwise split the name into
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("umbrix-" + std::to_string(::getpid()) + "-" + name);
        // A run that died before TearDown may have left a folder under a reused process id.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // Names in the folder that start with ".": temporary files or backups left behind.
    std::string Hidden() const {
        std::string found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] == '.') found += e.path().filename().string() + " ";
        return found;
    }

    std::string Write(const std::string& name, const std::vector<LineRecord>& records) {
        WriteLineFile(P(name), records);
        return P(name);
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A final terminator adds no empty line, but blank lines inside count: "a\n\nb\n" gives "a",
    // "", "b". An unterminated tail is kept as the last line. `end` must not be empty, or pos
    // would never advance.
    static std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
        std::vector<std::string> out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const auto e = text.find(end, pos);
            if (e == std::string::npos) {
                out.push_back(text.substr(pos));
                break;
            }
            out.push_back(text.substr(pos, e - pos));
            pos = e + end.size();
        }
        return out;
    }

    struct Run {
        int status = -1;
        std::string out, err;
    };
    // Runs a shell command line with its output captured in files of the test folder.
    Run Shell(const std::string& command) const {
        Run r;
        const std::string o = P(".out"), e = P(".err");
        // The redirections are appended to the text, so in a chain such as "a; b" only the output
        // of b is captured.
        const int rc = std::system((command + " >" + o + " 2>" + e).c_str());
        // system() returns a wait status, not the exit code; a shell that did not exit normally
        // gives -1.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = ReadText(o);
        r.err = ReadText(e);
        fs::remove(o);
        fs::remove(e);
        return r;
    }

    fs::path dir;
};

inline bool HaveProgram(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace umbrix::testing
