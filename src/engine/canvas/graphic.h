#pragma once
// Drawn widgets: images (sprites, plain or rounded rectangles, circles, with fill amount) and text.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "locale/message.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::White();
    // Whether the widget can take pointer events (the top-most one under the pointer does).
    bool raycastTarget = true;
    void Awake() override;
};

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Sprite };

// Sprite names that start with this are icon-font glyphs ("icon:" + UTF-8), so a component that
// switches pictures by name (a mute toggle) can switch icons too.
inline constexpr std::string_view kIconSprite = "icon:";
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    ImageShape shape = ImageShape::Rectangle;
    // Name of a sprite the renderer knows (a procedural picture, e.g. "infinity", "coin",
    // "background/<theme>"), or kIconSprite followed by glyphs of the icon font, centred at
    // 60 % of the rect's shorter side; used when shape is Sprite.
    std::string sprite;
    float cornerRadius = 0;  // in canvas units, for RoundedRectangle
    // A darker lip drawn under the shape (tiles); offset in canvas units, usually (0, -h).
    bool hasShadow = false;
    Color shadowColor = Color(0, 0, 0, 0.35f);
    Vector2 shadowOffset{0, -12};
    // Partial drawing, e.g. progress bars and radial timers. 1 = whole image.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontKind { Text, Icon };

class Text : public Graphic {
  public:
    // What is drawn. A text set through SetMessage is filled again whenever the language changes;
    // code that assigns `text` itself takes it over, and the message is dropped at the next change.
    std::string text;
    FontKind font = FontKind::Text;
    float fontSize = 48;  // canvas units
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Shrinks the font (down to minFontSize) until the text fits its rect.
    bool bestFit = false;
    float minFontSize = 10;
    // Breaks lines at spaces to stay within the rect's width (aligned as the text is); with
    // bestFit the wrapped block shrinks when it is too tall.
    bool wrap = false;
    // An outline helps light text on busy backgrounds.
    bool outline = false;
    Color outlineColor = Color(0, 0, 0, 0.5f);
    // Drawn at the player's text size (SetTextSizeScale); off for a sign that is part of a picture
    // (the "+" of a round button, a badge's mark).
    bool followsTextSize = true;
    Text() { raycastTarget = false; }

    // Shows `message` in the active language and keeps it for the next language change.
    void SetMessage(locale::Message message);
    const locale::Message& message() const { return message_; }
    // Fills `text` again from the message, unless code has written `text` since.
    void Retranslate();

  private:
    locale::Message message_;
    std::string filled_;  // what the message last put into `text`
};

// The player's text size as a factor (1 = as authored): every canvas text of the text font is drawn
// that much larger and its box grown as much in height about where it is anchored, into the free room
// around it (within its parent, short of what is drawn beside it), so a text keeps room to grow and
// meets nothing; widths stay the layout's, so a line too long for its box shrinks (never below its
// authored smallest size) or wraps. Icons keep their size. Read when the display list is built, so a
// change shows on the next frame.
void SetTextSizeScale(float scale);
float TextSizeScale();

// Fills every Text below `root` (inactive ones too) again in the active language.
void RetranslateTexts(GameObject& root);

}  // namespace engine
