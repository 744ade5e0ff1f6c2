#pragma once
// What every five-language text table must keep the same across languages: the places a text
// fills in (%1..%9) and the number of its mnemonic letters.
#include <cstddef>
#include <set>
#include <string_view>

namespace umbrix::testing {

inline std::set<char> Places(std::string_view s) {
    std::set<char> p;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9') p.insert(s[i + 1]);
    return p;
}

inline std::size_t Mnemonics(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == '&' && s[i + 1] != '&') ++n;
    return n;
}

}  // namespace umbrix::testing
