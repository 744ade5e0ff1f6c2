#pragma once
// The texts of the wall measurement (the window that finds a wall's declination from the sun,
// its picture and its messages) in Dutch, English, German, French and Spanish. The command
// line tool words the same messages in English.
//
// A text may hold the places %1, %2, ... that WallTextFormat fills in.
#include <initializer_list>
#include <string>
#include <string_view>

namespace umbrix {

enum class WallText {
    // the window and the button that opens it
    WindowTitle,
    OpenButton,
    OpenButtonHint,
    PlaceTitle,
    Latitude,
    LocalMeridian,
    StandardMeridian,
    MeridianHint,
    SummerTime,
    HowTitle,
    HowAngle,
    HowBoard,
    HowGraze,
    Date,
    Time,
    Method,
    Angle,
    AngleField,
    MethodBoard,
    MethodComesOn,
    MethodLeaves,
    Add,
    Remove,
    Use,
    Close,
    UseHint,
    TableName,
    ColumnSunAzimuth,
    ColumnSunAltitude,
    ColumnDeclination,
    ResultNone,
    ResultMean,
    FacesEastOfSouth,
    FacesWestOfSouth,
    FacesEastOfNorth,
    FacesWestOfNorth,
    // the picture
    PictureName,
    PictureWall,
    PictureBoard,
    PicturePin,
    PictureShadow,
    PictureSquare,
    PictureSun,
    PictureYou,
    // messages
    ObservationPrefix,
    NotANumber,
    OutOfRange,
    NoSuchDate,
    BadTime,
    BadSide,
    BelowHorizon,
    BehindWall,
    StandsStill,
    NoObservation,
    Disagree,
    FarFromMedian,
};
inline constexpr int kWallTextCount = 56;

// The text in a language 1..5 (Dutch, English, German, French, Spanish); English for any other.
std::string_view WallTextIn(WallText t, int languageIndex);

// The text with %1, %2, ... replaced by the arguments in order.
std::string WallTextFormat(WallText t, int languageIndex, std::initializer_list<std::string_view> args);

}  // namespace umbrix
