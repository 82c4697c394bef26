# Sources compiled a few at a time: the headers, templates and inline code they share are
# generated once per batch instead of once per source (several times faster to build).
function(sniper_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${SNIPER_UNITY} UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# One static library per source folder, made of every .cpp in it. A folder with no sources yet
# becomes an interface library, so the targets stay wired while a module is still empty.
function(sniper_folder_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    sniper_unity(${target})
    target_include_directories(${target} PUBLIC ${ARG_INCLUDES})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ARG_INCLUDES})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Links libraries whole, so types that register themselves by name from a static initialiser are
# never dropped by the linker. The archives come first on the command line, inside
# --whole-archive; their normal (transitive) appearance later adds nothing twice.
function(sniper_link_whole target)
  set(archives "")
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE ${lib})
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND archives "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  if(archives)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
  endif()
endfunction()

# Precompiled headers: the standard headers and the engine headers that nearly every source of a
# target includes, compiled once per build instead of once per source. `owner` compiles them;
# targets built with the same flags and definitions reuse its result (sniper_reuse_precompiled).
function(sniper_precompile owner)
  if(SNIPER_PCH)
    target_precompile_headers(${owner} PRIVATE ${ARGN})
  endif()
endfunction()

function(sniper_reuse_precompiled owner)
  if(NOT SNIPER_PCH)
    return()
  endif()
  foreach(user ${ARGN})
    get_target_property(kind ${user} TYPE)
    if(NOT kind STREQUAL "INTERFACE_LIBRARY")
      target_precompile_headers(${user} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()
