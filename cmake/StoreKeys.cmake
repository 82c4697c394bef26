# The store's receipt keys are build settings, like the publisher SDK keys: SNIPER_STORE_KEYS names
# a JSON file with them (by default config/store_keys.json, which git ignores). Without one the
# build uses cmake/store_keys.dummy.json, a key pair good for tests only.
#   public_key: the store's receipt-signing public key (base64 of its DER form), with which the
#     game checks every receipt before it grants anything.
#   signing_key: the private key the store stand-in signs its receipts with (base64 of its PKCS#8
#     DER form). A product build has the store's public key but not its private key: it leaves
#     this empty, and the stand-in's receipts then fail the game's check, as a stand-in's should.
set(SNIPER_STORE_KEYS "" CACHE FILEPATH "JSON file with the store's receipt keys")

# Writes `template` with @STORE_PUBLIC_KEY@ and @STORE_SIGNING_KEY@ filled in as `header` under the
# target's generated include folder.
function(sniper_store_keys target template header)
  set(file "${SNIPER_STORE_KEYS}")
  if(NOT file AND EXISTS "${PROJECT_SOURCE_DIR}/config/store_keys.json")
    set(file "${PROJECT_SOURCE_DIR}/config/store_keys.json")
  endif()
  if(NOT file)
    set(file "${PROJECT_SOURCE_DIR}/cmake/store_keys.dummy.json")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  foreach(key public_key signing_key)
    string(JSON value ERROR_VARIABLE error GET "${text}" ${key})
    if(error)
      if(key STREQUAL "signing_key")
        set(value "")
      else()
        message(FATAL_ERROR "${file}: no value for ${key}")
      endif()
    endif()
    # The values go into string literals: base64 only. The message never shows them.
    if(NOT value MATCHES "^[A-Za-z0-9+/=]*$")
      message(FATAL_ERROR "${file}: ${key} is not base64")
    endif()
    string(TOUPPER "STORE_${key}" name)
    set(${name} "${value}")
  endforeach()
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
  configure_file("${template}" "${generated}/${header}" @ONLY)
  target_include_directories(${target} PRIVATE "${generated}")
endfunction()
