#pragma once
// The application's enumeration values that step code passes to the object API.

namespace sheetapp {

inline constexpr int xlUp = -4162;
inline constexpr int xlDown = -4121;
inline constexpr int xlToLeft = -4159;
inline constexpr int xlToRight = -4161;

inline constexpr int xlNone = -4142;
inline constexpr int xlCenter = -4108;
inline constexpr int xlLeft = -4131;
inline constexpr int xlRight = -4152;
inline constexpr int xlTop = -4160;
inline constexpr int xlBottom = -4107;
inline constexpr int xlGeneral = 1;
inline constexpr int xlFill = 5;
inline constexpr int xlJustify = -4130;
inline constexpr int xlCenterAcrossSelection = 7;

inline constexpr int xlPasteFormats = -4122;
inline constexpr int xlPasteValues = -4163;
inline constexpr int xlPasteAll = -4104;

inline constexpr int xlContinuous = 1;
inline constexpr int xlDash = -4115;
inline constexpr int xlDot = -4118;
inline constexpr int xlDouble = -4119;
inline constexpr int xlHairline = 1;
inline constexpr int xlThin = 2;
inline constexpr int xlMedium = -4138;
inline constexpr int xlThick = 4;

inline constexpr int xlAscending = 1;
inline constexpr int xlDescending = 2;
inline constexpr int xlGuess = 0;
inline constexpr int xlYes = 1;
inline constexpr int xlNo = 2;
inline constexpr int xlTopToBottom = 1;
inline constexpr int xlLeftToRight = 2;
inline constexpr int xlPinYin = 1;
inline constexpr int xlStroke = 2;
inline constexpr int xlSortOnValues = 0;

inline constexpr int xlPortrait = 1;
inline constexpr int xlLandscape = 2;
inline constexpr int xlPaperA4 = 9;

inline constexpr int xlCalculationManual = -4135;
inline constexpr int xlCalculationAutomatic = -4105;
inline constexpr int xlCalculationSemiautomatic = 2;

inline constexpr int xlExcel8 = 56;
inline constexpr int xlOpenXMLWorkbook = 51;

}  // namespace sheetapp
