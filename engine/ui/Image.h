#pragma once
// A sprite (or plain colour) filling its rectangle; the filled type draws only fillAmount of it,
// horizontally, vertically or radially (a clock sweep around the centre).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;
class Texture;

enum class ImageType { Simple, Filled };
ENGINE_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Filled", ImageType::Filled})
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
            {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
            {"Radial360", FillMethod::Radial360})

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    static void Describe(Describer& d);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left. Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    // Radial180: the edge 0 bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Shown instead of sprite while set (the button's sprite swap).
    std::shared_ptr<Sprite> overrideSprite;
    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Populate(detail::UiMesh& mesh, const mat4& toCanvas, Color multiply,
                  float pixelScale) const override;

    // Where the picture is drawn in the element's own space (narrower than the rectangle when it
    // keeps the sprite's aspect), and where a placeholder sprite's label sits in it: centred, its
    // size 0.45 of the drawn height. An empty rectangle when the active sprite has no label.
    Rect drawnRect() const;
    Rect labelRect() const;

private:
    // The label's font size in canvas units for a drawn height.
    static float LabelUnits(float drawnHeight);
    void PopulateLabel(detail::UiMesh& mesh, const mat4& m, const Sprite& s, vec2 mn, vec2 mx, Color multiply,
                       float pixelScale) const;
    // The sprite's label as last rasterised.
    mutable std::shared_ptr<Texture> labelTexture_;
    mutable std::string labelText_;
    mutable int labelPx_ = 0;
};

}  // namespace engine
