#pragma once

#include "engine/AssetRef.h"
#include "engine/SerializableMap.h"
#include "meta/Upgrade.h"
#include "ui/Sprite.h"

// The icon of each upgrade kind on the upgrade and inventory rows.
using IconMap = eng::SerializableMap<Upgrade::Type, eng::AssetRef<eng::Sprite>>;
