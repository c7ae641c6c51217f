# The Python that has Pillow, to decode the recordings in the tests (a Python of one's own
# on the path may lack the system's packages): GIF_PYTHON.
find_package(Python3 COMPONENTS Interpreter)
set(GIF_PYTHON ${Python3_EXECUTABLE})
foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${candidate} -c "import PIL" RESULT_VARIABLE pil_missing
    OUTPUT_QUIET ERROR_QUIET)
  if(pil_missing EQUAL 0)
    set(GIF_PYTHON ${candidate})
    break()
  endif()
endforeach()
