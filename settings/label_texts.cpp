/*
 * Looks up a wording by its id and language and puts the number of left-out labels into it.
 */
#include "settings/label_texts.h"

#include <array>

#include "settings/messages.h"

namespace umbrix {

namespace {

struct Row {
    LabelWindowText id;
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

const Row kRows[] = {
    {LabelWindowText::LeftOut,
     {"getallen weggelaten wegens plaatsgebrek: %1", "numbers left out for want of room: %1",
      "Zahlen aus Platzmangel weggelassen: %1", "nombres omis faute de place : %1",
      "números omitidos por falta de espacio: %1"}},
};

}  // namespace

std::string_view LabelWindowTextIn(LabelWindowText t, int languageIndex) {
    const int lang = IsLanguage(languageIndex) ? languageIndex : kEnglish;
    for (const Row& r : kRows)
        if (r.id == t) return r.text[static_cast<std::size_t>(lang - 1)];
    return {};
}

std::string LabelsLeftOutText(std::size_t count, int languageIndex) {
    if (count == 0) return {};
    std::string text(LabelWindowTextIn(LabelWindowText::LeftOut, languageIndex));
    const std::size_t at = text.find("%1");
    // Each text of the LeftOut row must hold "%1", because replace throws std::out_of_range when
    // find gives npos. A count of 3 in English yields "numbers left out for want of room: 3".
    return text.replace(at, 2, std::to_string(count));
}

}  // namespace umbrix
