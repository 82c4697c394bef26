# The publisher SDK keys are build settings of the product, never part of the code or the
# repository: SNIPER_SDK_KEYS names a JSON file with them (by default config/sdk_keys.json, which
# git ignores). Without one the build uses cmake/sdk_keys.dummy.json, whose values have the right
# form and are good for tests only. The values become TelvKitKeys.h in the build folder.
set(SNIPER_SDK_KEYS "" CACHE FILEPATH "JSON file with the publisher SDK keys")
include(${CMAKE_CURRENT_LIST_DIR}/BuildKeys.cmake)

function(sniper_sdk_keys target template)
  sniper_keys_header(${target} "${template}" monetization/TelvKitKeys.h SNIPER_SDK_KEYS sdk_keys
    SDK "^[A-Za-z0-9 ._-]*$" "characters other than letters, digits, ' ._-'"
    KEYS android_app_key android_app_secret ios_app_key ios_app_secret ios_app_name
      ios_bundle_id ios_promo_key attribution_api_key app_version)
endfunction()
