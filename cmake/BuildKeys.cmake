# Keys are build settings of the product, never part of the code or the repository. The cache
# setting `setting` names a JSON file with them; without it the build takes config/<name>.json
# (which git ignores) when it exists, else cmake/<name>.dummy.json, whose values have the right
# form and are good for tests only. Each key's value is checked against `pattern` (described by
# `form` in the error) and becomes @<PREFIX>_<KEY>@ in `template`, which is written as `header`
# under the target's generated include folder. Keys listed under OPTIONAL may be absent (empty).
# No message ever shows a value.
function(sniper_keys_header target template header setting name prefix pattern form)
  cmake_parse_arguments(ARG "" "" "KEYS;OPTIONAL" ${ARGN})
  set(file "${${setting}}")
  if(NOT file AND EXISTS "${PROJECT_SOURCE_DIR}/config/${name}.json")
    set(file "${PROJECT_SOURCE_DIR}/config/${name}.json")
  endif()
  if(NOT file)
    set(file "${PROJECT_SOURCE_DIR}/cmake/${name}.dummy.json")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  foreach(key ${ARG_KEYS} ${ARG_OPTIONAL})
    string(JSON value ERROR_VARIABLE error GET "${text}" ${key})
    if(error)
      if(NOT key IN_LIST ARG_OPTIONAL)
        message(FATAL_ERROR "${file}: no value for ${key}")
      endif()
      set(value "")
    endif()
    # The values go into string literals.
    if(NOT value MATCHES "${pattern}")
      message(FATAL_ERROR "${file}: ${key} holds ${form}")
    endif()
    string(TOUPPER "${prefix}_${key}" variable)
    set(${variable} "${value}")
  endforeach()
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
  configure_file("${template}" "${generated}/${header}" @ONLY)
  target_include_directories(${target} PRIVATE "${generated}")
endfunction()
