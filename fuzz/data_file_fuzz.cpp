// The data-file reader (the last-used data, the default values and the companions share it) on
// any text. A refused file leaves the model exactly as it was; an accepted one, written again,
// reads back to the same model without a message. Reading it from a file gives what reading the
// text gives, and loading it as default values keeps the dial's file name.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "input/data_file.h"

using namespace umbrix;

namespace {

DataInput Start() {
    DataInput in;
    in.SetDialDefaults();
    in.SetLineDefaults();
    in.SetText(kFileNameField, "garden");
    in.SetChecked(27, true);
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DataInput start = Start();
    DataInput loaded = start;
    std::vector<DataFileNote> notes;
    std::vector<std::string> messages;
    try {
        messages = ParseDataFile(text, loaded, "fuzz.txt", &notes);
    } catch (const FormatError& e) {
        FUZZ_CHECK(loaded == start, "a refused file changed the model");
        FUZZ_CHECK(std::string(e.what()).rfind("fuzz.txt: ", 0) == 0, e.what());
        return 0;
    }
    FUZZ_CHECK(notes.size() == messages.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        FUZZ_CHECK(notes[i].message == messages[i]);
        FUZZ_CHECK(DataFileLineOf(notes[i].element) == notes[i].line);
    }
    FUZZ_CHECK(loaded.Checked(27), "check mark 27 is not part of the file");

    // Written and read again: the same model, and nothing left to complain about.
    const std::string written = FormatDataFile(loaded);
    DataInput again = Start();
    const std::vector<std::string> second = ParseDataFile(written, again, "again.txt");
    FUZZ_CHECK(second.empty(), second.front());
    FUZZ_CHECK(again == loaded, "written and read again, the model differs");
    FUZZ_CHECK(FormatDataFile(again) == written);

    // The same through a file, and as default values.
    const std::string path = fuzz::ScratchPath("umbrix_3.ini");
    fuzz::WriteWhole(path, text);
    DataInput fromFile = start;
    ReadDataFile(fromFile, path);
    FUZZ_CHECK(fromFile == loaded);
    DataInput defaults = start;
    LoadDefaultValues(defaults, path);
    FUZZ_CHECK(defaults.Text(kFileNameField) == "garden");
    return 0;
}
