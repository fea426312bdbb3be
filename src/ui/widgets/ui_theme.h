#pragma once
// The look of every screen in one place: colours, sizes and durations.
#include "engine/math/vector.h"

namespace twofold {

namespace Kelvor::UI::Theme {

using engine::Color;

// Surfaces.
inline constexpr Color kBackdrop{0.02f, 0.02f, 0.07f, 0.66f};     // dims what is behind a popup
inline constexpr Color kSceneBackground{0.09f, 0.08f, 0.22f, 1};  // deep navy-violet
inline constexpr Color kPanel{0.15f, 0.16f, 0.33f, 1};
inline constexpr Color kPanelShadow{0.04f, 0.04f, 0.12f, 0.55f};
inline constexpr Color kPanelInset{0.11f, 0.12f, 0.26f, 1};  // boxes inside a panel
inline constexpr float kPanelRadius = 56;
inline constexpr engine::Vector2 kPanelShadowOffset{0, -14};

// Text.
inline constexpr Color kTitle{1, 1, 1, 1};
inline constexpr Color kBody{0.80f, 0.82f, 0.96f, 1};
inline constexpr Color kMuted{0.58f, 0.60f, 0.80f, 1};
inline constexpr float kTitleSize = 76;
inline constexpr float kBodySize = 48;
inline constexpr float kButtonLabelSize = 54;

// Buttons: the primary one in a warm accent, the others calm.
inline constexpr Color kAccent{1.00f, 0.62f, 0.11f, 1};
inline constexpr Color kAccentShadow{0.74f, 0.38f, 0.02f, 1};
inline constexpr Color kSecondary{0.30f, 0.33f, 0.58f, 1};
inline constexpr Color kSecondaryShadow{0.18f, 0.20f, 0.40f, 1};
inline constexpr Color kCloseButton{0.24f, 0.26f, 0.48f, 1};
inline constexpr float kButtonRadius = 40;
inline constexpr float kButtonHeight = 150;
inline constexpr engine::Vector2 kButtonShadowOffset{0, -12};

// Toasts: a pill near the top, one colour per kind (Normal, Warning, Success, Error).
inline constexpr engine::Vector2 kToastSize{900, 124};
// Anchored y of the first row, from the top edge: below the HUD's top bar and its best line.
inline constexpr float kToastTop = -222;
inline constexpr float kToastRowStep = 142;  // rows of toasts shown together
// The popups the main menu's bottom bar opens: at most this tall and lifted this far above the
// centre, they end above the bar and below the menu's round buttons.
inline constexpr float kMenuPopupHeight = 1350;
// How much larger the keyboard's or controller's focus draws a button.
inline constexpr float kFocusScale = 1.12f;
inline constexpr float kMenuPopupLift = 105;
inline constexpr Color kToastBackground[4] = {{0.20f, 0.24f, 0.45f, 0.97f},
                                              {0.62f, 0.40f, 0.04f, 0.97f},
                                              {0.07f, 0.48f, 0.30f, 0.97f},
                                              {0.62f, 0.13f, 0.17f, 0.97f}};
inline constexpr Color kToastIconBadge[4] = {
    {0.36f, 0.48f, 0.95f, 1}, {1.00f, 0.72f, 0.16f, 1}, {0.20f, 0.80f, 0.48f, 1}, {0.96f, 0.32f, 0.32f, 1}};
inline constexpr Color kToastText[4] = {
    {0.93f, 0.95f, 1, 1}, {1, 0.96f, 0.86f, 1}, {0.90f, 1, 0.94f, 1}, {1, 0.92f, 0.92f, 1}};

// FontAwesome 4.7 glyphs, UTF-8.
inline constexpr const char* kIconInfo = "\xef\x81\x9a";       // info-circle
inline constexpr const char* kIconWarning = "\xef\x81\xb1";    // exclamation-triangle
inline constexpr const char* kIconCheck = "\xef\x81\x98";      // check-circle
inline constexpr const char* kIconError = "\xef\x81\x97";      // times-circle
inline constexpr const char* kIconClose = "\xef\x80\x8d";      // times
inline constexpr const char* kIconPlay = "\xef\x85\x84";       // play-circle
inline constexpr const char* kIconVideo = "\xef\x80\xbd";      // video-camera
inline constexpr const char* kIconDollar = "\xef\x85\x95";     // usd
inline constexpr const char* kIconSpinner = "\xef\x87\x8e";    // circle-o-notch
inline constexpr const char* kIconHourglass = "\xef\x89\x92";  // hourglass-half

// Combo toast.
inline constexpr Color kCombo{1.00f, 0.84f, 0.25f, 1};
inline constexpr float kComboSize = 96;

// Coins.
inline constexpr Color kCoin{1.00f, 0.80f, 0.18f, 1};
inline constexpr Color kCoinShadow{0.78f, 0.52f, 0.05f, 1};

// Motion (unscaled seconds).
inline constexpr float kShowDuration = 0.24f;
inline constexpr float kHideDuration = 0.18f;
inline constexpr float kPanelStartScale = 0.86f;
inline constexpr float kPanelEndScale = 0.94f;

}  // namespace Kelvor::UI::Theme

}  // namespace twofold
