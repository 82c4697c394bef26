/*
 * Passes one play request on to each effect that is set, in list order, with the group's volume as
 * multiplier.
 */
#include "core/audio/SoundGroup.h"

ENG_REGISTER(SoundGroup);

void SoundGroup::Play() {
  for (const eng::AssetRef<SoundEffect>& effect : soundEffects) {
    if (SoundEffect* e = effect.Get()) e->Play(volume);
  }
}

void SoundGroup::Play3D(const eng::Vector3& position) {
  for (const eng::AssetRef<SoundEffect>& effect : soundEffects) {
    if (SoundEffect* e = effect.Get()) e->Play3D(position, volume);
  }
}
