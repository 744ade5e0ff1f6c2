#pragma once
// The dial telling the time: for a dial described by its data (as a companion data file holds
// it) and a moment (date and clock time), the sun's direction from the same sun the dial is
// drawn with, and the point the dial shows, in the millimetres of the sundial file: the tip of
// the pin gnomon's shadow, the crossing of the two thread shadows of a bifilar dial, or the
// light spot of a mirror dial, refracted on the submerged kinds. The point comes from the
// engine's own projection, so at the moment of an hour of local apparent time it lies on that
// hour line, and on the date line of the day.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "files/clip_view.h"
#include "input/data_input.h"
#include "input/wall_declination.h"

namespace umbrix {

// A moment as the dial maker's clock shows it.
struct ShadowMoment {
    int year = 2000, month = 1, day = 1;  // a date that exists, years 1900..2200
    double clockHours = 12;               // 0..24
    bool summerTime = false;              // the clock shows standard time + 1 hour
};

enum class NotLitReason {
    Lit,
    BelowHorizon,  // night, or before sunrise and after sunset
    BehindPlane,   // the sun (or its light from the mirror) shines on the back of the dial
    BehindMirror,  // the sun shines on the back of the mirror
};

// A reading of the computer's clock: its own date and time of day and its zone.
struct ComputerClock {
    int year = 2000, month = 1, day = 1;
    double secondsOfDay = 0;    // 0 .. 86400
    int utcOffsetSeconds = 0;   // ahead of universal time, summer time included ("UTC+02:00": 7200)
    bool summerTime = false;    // the zone is on summer time
};

// The moment a computer's clock reading is on the dial's clock: the standard time of the dial's
// standard meridian `stMer` (degrees, positive west, so -15 keeps the time one hour ahead of
// Greenwich), one hour later when the computer's zone is on summer time. The date follows the
// hours across midnight either way; the clock time is 0 .. 24 hours.
ShadowMoment DialMomentOf(const ComputerClock& now, double stMer);

// A line on the dial, from (x1, y1) to (x2, y2), millimetres.
struct ShadowSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct DialShadow {
    SunSeen sun;  // degrees: azimuth from the south, positive west; altitude, without refraction
    NotLitReason reason = NotLitReason::Lit;
    bool lit() const { return reason == NotLitReason::Lit; }
    // What the dial shows (only when lit): the shadow of the gnomon's tip, the crossing of the
    // thread shadows or the light spot.
    double x = 0, y = 0;
    // The point lies within what the drawing shows (false only on a clipped file, outside its
    // window).
    bool pointShown = true;
    // Pin gnomon: the shadow from the gnomon's foot to the tip; and, on a dry flat dial whose
    // style meets the plane within the drawing, the style's shadow from there to the tip.
    // Bifilar dial: the shadows of the two threads through the crossing, 50 mm either side.
    std::vector<ShadowSegment> lines;
};

// The dial of a data input, ready to cast its shadow at any moment.
class ShadowCaster {
public:
    // Throws what ReadDial throws for data that cannot be calculated.
    explicit ShadowCaster(const DataInput& input, const std::string& dataFile = "");

    // Throws WallMeasureError (observation 0) for a date or a clock time that does not exist.
    DialShadow At(const ShadowMoment& moment);
    // The moment's clock time from 00:00 to 24:00 in steps of `stepMinutes` (1..720), each step
    // with its shadow.
    std::vector<DialShadow> Day(const ShadowMoment& day, int stepMinutes);

    // The constants of the dial (angles in radians).
    const DialConstants& dial() const { return engine_.dial(); }
    // The standard meridian of the dial's clock, degrees, positive west.
    double standardMeridian() const { return place_.st_mer; }

private:
    DialShadow Cast(const ShadowMoment& moment);
    Engine engine_;
    WallPlace place_;
};

// The shadow as a clipped file shows it, in its paper millimetres: the point and the lines divided
// by the clip's scale and moved by its foot, the lines cut to the clip window, the point shown
// only inside it.
DialShadow ShadowOnClippedFile(const DialShadow& s, const ClipView& v);

// Why a dial is not lit, in a language 1..5 (English for any other); empty while it is lit.
std::string NotLitText(NotLitReason reason, int languageIndex);

}  // namespace umbrix
