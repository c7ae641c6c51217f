# The Windows build, cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake): the Win32
# back end, model-isinga.exe with its icon and version, the zip, and the tests under wine.
enable_language(RC)

file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS hosts/win32/*.cpp)
list(FILTER WIN32_SOURCES EXCLUDE REGEX ".*/(main|clock)\\.cpp$")
add_library(ising_win32_backend OBJECT ${WIN32_SOURCES} ${ISING_SEAM_SOURCES})
target_link_libraries(ising_win32_backend PUBLIC ising_shell user32 gdi32)

set(ISING_ICON ${CMAKE_SOURCE_DIR}/hosts/win32/icon.ico)
configure_file(hosts/win32/resources.rc.in resources.rc @ONLY)
# WIN32: a GUI program, which opens no console window beside its own.
add_executable(model-isinga WIN32 hosts/win32/main.cpp hosts/win32/clock.cpp
  ${CMAKE_BINARY_DIR}/resources.rc)
target_link_libraries(model-isinga PRIVATE ising_win32_backend)
set_source_files_properties(${CMAKE_BINARY_DIR}/resources.rc PROPERTIES
  OBJECT_DEPENDS ${ISING_ICON})
# The .exe without its debug sections and symbols (the static runtime brings a third of
# its size in them); they stay beside it, not in the zip, in model-isinga.debug, which
# the .exe names for a debugger.
add_custom_command(TARGET model-isinga POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug model-isinga.exe model-isinga.debug
  COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=model-isinga.debug model-isinga.exe
  WORKING_DIRECTORY $<TARGET_FILE_DIR:model-isinga> VERBATIM)

# What a teacher copies: the .exe and a short README, with the line ends Notepad wants.
configure_file(hosts/win32/README.txt README.txt @ONLY NEWLINE_STYLE WIN32)
set(ISING_ZIP ${CMAKE_BINARY_DIR}/model-isinga-windows.zip)
set(ISING_ZIP_DIR ${CMAKE_BINARY_DIR}/zip)
add_custom_command(OUTPUT ${ISING_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ISING_ZIP_DIR} ${ISING_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ISING_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:model-isinga> ${ISING_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/README.txt ${ISING_ZIP_DIR}/README.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${ISING_ZIP_DIR} ${CMAKE_COMMAND} -E tar cf ${ISING_ZIP}
    --format=zip model-isinga.exe README.txt
  DEPENDS model-isinga ${CMAKE_BINARY_DIR}/README.txt
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${ISING_ZIP})

if(ISING_TESTS)
  enable_testing()
  add_subdirectory(tests/hosts/win32)
endif()
