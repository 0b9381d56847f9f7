#pragma once
// A line or block of text in UTF-8 (Chinese included), drawn in its rectangle with the given
// size, style and alignment. Rich-text tags (<color=red>, <size=30>, <b>) are read when richText
// is set.

#include "platform/ui/Graphic.h"

#include <string>

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
constexpr TextAnchor FieldEnumLast(TextAnchor) { return TextAnchor::LowerRight; }
constexpr FontStyle FieldEnumLast(FontStyle) { return FontStyle::BoldAndItalic; }
constexpr HorizontalWrapMode FieldEnumLast(HorizontalWrapMode) { return HorizontalWrapMode::Overflow; }
constexpr VerticalWrapMode FieldEnumLast(VerticalWrapMode) { return VerticalWrapMode::Overflow; }

class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    std::string font;                            // face name for the renderer; empty: the default face
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    FIELDS(Text, text, font, fontSize, fontStyle, alignment, lineSpacing, richText, horizontalOverflow,
           verticalOverflow)
    RANGES(Text, {"fontSize", FieldRange::Above(0)})
};
