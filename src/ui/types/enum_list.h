#pragma once
// Enums made from one list of X(name, value) entries, so that their values, texts and counts cannot
// drift apart:
//   #define COLOURS(X) X(Red, 0) X(Green, 1)
//   enum class Colour : int32_t { COLOURS(TWOFOLD_ENUM_VALUE) };
//   constexpr int kColourCount = 0 COLOURS(TWOFOLD_ENUM_COUNT);
//   using enum Colour;
//   switch (c) { COLOURS(TWOFOLD_ENUM_CASE_TEXT) }  // returns "Red" or "Green"

#define TWOFOLD_ENUM_VALUE(name, value) name = value,
#define TWOFOLD_ENUM_COUNT(name, value) +1
#define TWOFOLD_ENUM_CASE_TEXT(name, value) \
    case name:                              \
        return #name;
