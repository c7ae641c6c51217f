# The program's rooms (docs/house.md), each a static library linked only against the
# rooms below it, so that the build keeps the direction: a call up a floor does not link.
# Both builds include this: CMakeLists.txt and the page's hosts/web/CMakeLists.txt. The
# includer first sets ISING_ROOT (the source root) and an interface target ising_options
# (warnings, optimisation, version) that every room takes.

# ising_room(NAME BELOW...): the library ising_NAME of NAME/*.cpp. An includer that builds
# the rooms a second time with other options (the page's vector form) sets
# ISING_ROOM_SUFFIX first and gives an ising_options of that suffix.
function(ising_room name)
  set(x "${ISING_ROOM_SUFFIX}")
  file(GLOB sources CONFIGURE_DEPENDS ${ISING_ROOT}/${name}/*.cpp)
  list(REMOVE_ITEM sources ${ISING_SEAM_SOURCES})
  add_library(ising_${name}${x} STATIC ${sources})
  target_include_directories(ising_${name}${x} PUBLIC ${ISING_ROOT})
  target_link_libraries(ising_${name}${x} PUBLIC ising_options${x})
  foreach(below ${ARGN})
    target_link_libraries(ising_${name}${x} PUBLIC ising_${below}${x})
  endforeach()
endfunction()

# The shell's side of the seam (platform/backend.h's keyboard), which the rooms below
# call: compiled into each showing host's own objects, like the rest of its seam.
set(ISING_SEAM_SOURCES ${ISING_ROOT}/shell/keyboard.cpp)

ising_room(core)
ising_room(platform core)
ising_room(engine platform)
ising_room(measure core)
ising_room(screen engine measure)
ising_room(app screen)
ising_room(shell app)
# The rooms in order from the top, for the layers test.
set(ISING_ROOMS shell app screen measure engine platform core)
