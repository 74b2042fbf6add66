# Fails unless the x86-64-v3 kernels' object defines no global symbol but the kernel table (and,
# on Windows, the linker's pointers to data).
# -DOBJECTS=the module library's objects -DNM=nm
list(FILTER OBJECTS INCLUDE REGEX "kernels_v3\\.cpp\\.o(bj)?$")
if(NOT OBJECTS)
  message(FATAL_ERROR "no object of kernels_v3.cpp among the module's objects")
endif()
execute_process(COMMAND ${NM} -g --defined-only ${OBJECTS} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} -g --defined-only ${OBJECTS} failed")
endif()
string(REGEX MATCHALL "[^\n ]+\n" symbols "${dump}")
list(TRANSFORM symbols STRIP)
# mingw-w64's .refptr entries are data: pointers to the tables the kernels read.
list(FILTER symbols EXCLUDE REGEX "^(_ZN6ostrel10kV3KernelsE|\\.refptr\\..*)$")
if(symbols)
  message(FATAL_ERROR "kernels_v3.cpp defines more than the kernel table: ${symbols}")
endif()
