#pragma once
// The core's typed errors. A window handler or the command-line tool catches them and shows
// what() to the dial maker; the core never reports a failure as done.
#include <stdexcept>
#include <string>

namespace umbrix {

// A file could not be created, written, renamed or read. what() names the path and the reason.
class IoError : public std::runtime_error {
public:
    IoError(std::string path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(reason) {}
    const std::string& path() const { return path_; }
    // what() without the path in front, for a message that names the file another way.
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// A text that should hold a number does not. what() quotes the text, after where it stood
// when that is known ("d.txt: line 85: step of A: '' is not a valid number").
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid number"), text_(text) {}
    ConversionError(const std::string& text, const std::string& where)
        : std::runtime_error(where + ": '" + text + "' is not a valid number"), text_(text) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A file was read but its content does not follow its format (a line file with a bad code,
// a data file with too few lines). what() names the file and the place.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace umbrix
