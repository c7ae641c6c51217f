# The in-process tests' sources, which the Linux and the Windows build both compile: a
# folder per room (docs/house.md), each test named for the file it tests, program/ the
# whole program across the rooms, and the helpers they share. The back ends' own tests
# (hosts/sdl, hosts/win32, hosts/web) and the sweep's are built in their folders.
set(UNIT_TEST_ROOMS platform engine measure screen app shell hosts/headless program)

# unit_test_sources(OUT): every room's *_test.cpp but the texts' fit, which is a program of
# its own (it wraps the drawing), and tests/support/*.cpp.
function(unit_test_sources out)
  set(tests ${CMAKE_SOURCE_DIR}/tests)
  set(sources)
  foreach(room ${UNIT_TEST_ROOMS})
    file(GLOB room_sources CONFIGURE_DEPENDS ${tests}/${room}/*_test.cpp)
    list(APPEND sources ${room_sources})
  endforeach()
  list(REMOVE_ITEM sources ${tests}/platform/texts_fit_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${tests}/support/*.cpp)
  set(${out} ${sources} ${support} PARENT_SCOPE)
endfunction()
