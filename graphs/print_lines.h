#pragma once
// The list of the dial's constants that the print window shows and sends to the printer: the
// general input, then what the chosen kind of dial needs (gnomon, style constants of the flat
// dial, mirror, threads, refraction index), each line a caption of the data-input window in the
// current language, " : " and the field's text as it stands.
#include <string>
#include <vector>

#include "input/data_input.h"
#include "input/dial_kind.h"

namespace umbrix {

inline constexpr const char* kPrintTitle = "Program Umbrix";

// The lines for the fields of `input` and the flat-dial constants `panel` as the constants panel
// shows them. Captions are those of `languageIndex` (1..5); outside 1..5 the English ones. A dial
// kind outside 0..5 lists only the general block. Throws ConversionError when the style height
// of a flat dial is not a number.
std::vector<std::string> PrintLines(const DataInput& input, const PanelConstants& panel,
                                    int languageIndex);
// The same with the constants derived from the latitude, inclination, declination and gnomon of
// `input`. Throws ConversionError for a field of these four that is not a number.
std::vector<std::string> PrintLines(const DataInput& input, int languageIndex);

}  // namespace umbrix
