#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace tamsolo {

/// A texture drawn over the element's rectangle (pictures made at run time: downloads, captures).
/// uvRect is x, y, width, height of the part shown, 0..1 from the texture's bottom left.
class RawImage : public Graphic {
public:
    static void describe(Type<RawImage>& t);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    glm::vec4 uvRect() const { return uvRect_; }
    void SetUvRect(glm::vec4 value);

    void Populate(UiPainter& painter) override;

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 uvRect_{0, 0, 1, 1};
};

}  // namespace tamsolo
