#pragma once

#include "engine/AssetRef.h"
#include "engine/SerializableMap.h"
#include "engine/Sprite.h"
#include "meta/Upgrade.h"

// The icon of each upgrade kind on the upgrade and inventory rows.
using IconMap = eng::SerializableMap<Upgrade::Type, eng::AssetRef<eng::Sprite>>;
