# The store's receipt keys are build settings, like the publisher SDK keys: SNIPER_STORE_KEYS names
# a JSON file with them (by default config/store_keys.json, which git ignores). Without one the
# build uses cmake/store_keys.dummy.json, a key pair good for tests only.
#   public_key: the store's receipt-signing public key (base64 of its DER form), with which the
#     game checks every receipt before it grants anything.
#   signing_key: the private key the store stand-in signs its receipts with (base64 of its PKCS#8
#     DER form). A product build has the store's public key but not its private key: it leaves
#     this out, and the stand-in's receipts then fail the game's check, as a stand-in's should.
set(SNIPER_STORE_KEYS "" CACHE FILEPATH "JSON file with the store's receipt keys")
include(${CMAKE_CURRENT_LIST_DIR}/BuildKeys.cmake)

# Writes `template` with @STORE_PUBLIC_KEY@ and @STORE_SIGNING_KEY@ filled in as `header`.
function(sniper_store_keys target template header)
  sniper_keys_header(${target} "${template}" ${header} SNIPER_STORE_KEYS store_keys STORE
    "^[A-Za-z0-9+/=]*$" "characters that are not base64"
    KEYS public_key OPTIONAL signing_key)
endfunction()
