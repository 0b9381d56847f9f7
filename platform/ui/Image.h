#pragma once
// A picture from the sprite atlas, tinted by the colour. A filled image shows only the part
// given by its fill amount (0 to 1), cut by the fill method from the fill origin.

#include "platform/ui/Graphic.h"

#include <string>

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr ImageType FieldEnumLast(ImageType) { return ImageType::Filled; }
constexpr FillMethod FieldEnumLast(FillMethod) { return FillMethod::Radial360; }

class Image final : public ComponentOf<Image, Graphic> {
public:
    std::string sprite;                          // picture name in the atlas; empty: a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                          // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const;                    // always within 0 to 1
    void SetFillAmount(float amount);            // clamped; a value that is not a number reads as 0
    // Sizes the rectangle to the picture's native size (anchors closed to a point, like the
    // rest of the layout expects). A picture missing from the atlas is logged; the size stays.
    void SetNativeSize();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void CopyFieldsFrom(const Component& source) override;

private:
    float fill = 1;                              // as set; level files may give any number
};
