# Instrumentation of the whole build for the libFuzzer targets: coverage for
# the fuzzer everywhere, and AddressSanitizer and UndefinedBehaviorSanitizer
# (with the float-to-integer range check) unless PILEAXIAL_FUZZ_SANITIZE is
# off, which gives the build the one-second run limit is measured in.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PILEAXIAL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
option(PILEAXIAL_FUZZ_SANITIZE "Fuzz with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
if(PILEAXIAL_FUZZ_SANITIZE)
  set(PILEAXIAL_FUZZ_SANITIZERS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=fuzzer-no-link,${PILEAXIAL_FUZZ_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${PILEAXIAL_FUZZ_SANITIZERS})
else()
  set(PILEAXIAL_FUZZ_SANITIZERS "")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
