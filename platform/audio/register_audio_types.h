#pragma once

namespace tamsolo {

/// Makes AudioSource and AudioListener known to templates and audio clips loadable by resource path
/// ("Audio/Sfx/ding" is Audio/Sfx/ding.ogg, else .wav, under the resource root).
void RegisterAudioTypes();

}  // namespace tamsolo
