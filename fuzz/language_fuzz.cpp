// The language-file reader ("umbrix_1.ini") on any bytes: the file selects the language its
// second byte names, or keeps the current one; saved again, it selects the same.
#include "fuzz/fuzz_support.h"
#include "settings/language.h"

using namespace umbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::ClearScratch();
    const std::string dir = fuzz::Scratch();
    const int current = 1 + data[0] % 5;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::WriteWhole(fuzz::ScratchPath(kLanguageFileName), bytes);
    const int chosen = LoadLanguage(current, dir);
    FUZZ_CHECK(chosen >= 1 && chosen <= 5);
    FUZZ_CHECK(chosen == LanguageFromFileBytes(bytes, current));
    if (bytes.size() >= 2 && LanguageOfLetter(bytes[1]) != 0) FUZZ_CHECK(chosen == LanguageOfLetter(bytes[1]));
    else FUZZ_CHECK(chosen == current);
    SaveLanguage(chosen, dir);
    FUZZ_CHECK(LoadLanguage(current % 5 + 1, dir) == chosen);
    LanguageState state;
    FUZZ_CHECK(state.SetMessages(chosen));
    return 0;
}
