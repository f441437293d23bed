/*
 * Picks a colour from AdEmpty::platform once, in Awake, and writes it to the Image on the same
 * object. The platform therefore has to be set before this object wakes; a later change leaves the
 * picture as it is.
 */
#include "screens/HideLoadingImage.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/AdEmpty.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(HideLoadingImage)

void HideLoadingImage::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void HideLoadingImage::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Debug::LogError("HideLoadingImage on '" + gameObject()->Path() +
                                "': the object has no Image");
        return;
    }
    const bool mi = AdEmpty::platform == AdEmpty::platformName::MI;
    image->color = mi ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

}  // namespace Rotmarch
