#pragma once
// Element captions in five languages: the labels, check boxes, buttons, radio-group titles and
// radio items of the windows whose texts follow the chosen language, and the few texts the layer
// and colour windows pick for themselves when they become active.
//
// A caption is keyed by the designed form name of the window ("TDataform"), the element's
// objectName ("CheckBox1") and, for a radio group, the item index (kTitle for the group's own
// title).
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace umbrix {

inline constexpr int kTitle = -1;
inline constexpr int kCaptionCount = 107;

struct CaptionRow {
    const char* window;   // designed form name: "T" and the window's objectName
    const char* element;  // objectName of the element (the radio group for its items)
    int item;             // radio item index from 0, or kTitle for the element's own caption
    std::array<const char*, 5> text;  // Dutch, English, German, French, Spanish
};

// All element captions, one row per key, in the order of the windows.
std::span<const CaptionRow> CaptionTable();

// The tool tips of the elements that have one per language, keyed as the captions.
std::span<const CaptionRow> HintTable();

// The names a screen reader says for elements that show a picture or a colour instead of a
// caption (the definitions pictures, the colour buttons, the list buttons), keyed as the captions.
std::span<const CaptionRow> NameTable();
// The name of a key of NameTable in a language (1..5); nullopt as for CaptionText.
std::optional<std::string_view> NameText(std::string_view window, std::string_view element, int item,
                                         int languageIndex);

// The caption of a key in a language (1..5); nullopt for an unknown key or a language outside
// 1..5 (the element then keeps the caption it shows).
std::optional<std::string_view> CaptionText(std::string_view window, std::string_view element,
                                            int item, int languageIndex);

// Texts the layer window and the colour window choose themselves on activation. Only Dutch,
// English and German have them; in French and Spanish the windows keep what they show.
enum class LocalText { OldColour, NewColour, Width, Height, ClipVisible };
std::optional<std::string_view> LocalCaption(LocalText which, int languageIndex);

}  // namespace umbrix
