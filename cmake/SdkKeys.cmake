# The publisher SDK keys are build settings of the product, never part of the code or the
# repository: SNIPER_SDK_KEYS names a JSON file with them (by default config/sdk_keys.json, which
# git ignores). Without one the build uses cmake/sdk_keys.dummy.json, whose values have the right
# form and are good for tests only. The values become TelvKitKeys.h in the build folder.
set(SNIPER_SDK_KEYS "" CACHE FILEPATH "JSON file with the publisher SDK keys")

function(sniper_sdk_keys target template)
  set(file "${SNIPER_SDK_KEYS}")
  if(NOT file AND EXISTS "${PROJECT_SOURCE_DIR}/config/sdk_keys.json")
    set(file "${PROJECT_SOURCE_DIR}/config/sdk_keys.json")
  endif()
  if(NOT file)
    set(file "${PROJECT_SOURCE_DIR}/cmake/sdk_keys.dummy.json")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  foreach(key android_app_key android_app_secret ios_app_key ios_app_secret ios_app_name
      ios_bundle_id ios_promo_key attribution_api_key app_version)
    string(JSON value ERROR_VARIABLE error GET "${text}" ${key})
    if(error)
      message(FATAL_ERROR "${file}: no value for ${key}")
    endif()
    # The values go into string literals: plain characters only. The message never shows them.
    if(NOT value MATCHES "^[A-Za-z0-9 ._-]*$")
      message(FATAL_ERROR "${file}: ${key} holds characters other than letters, digits, ' ._-'")
    endif()
    string(TOUPPER "SDK_${key}" name)
    set(${name} "${value}")
  endforeach()
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
  configure_file("${template}" "${generated}/monetization/TelvKitKeys.h" @ONLY)
  target_include_directories(${target} PRIVATE "${generated}")
endfunction()
