# A short, seeded StrToInt fuzzing run as part of the test suite, where clang++
# is installed. It builds in its own tree under this build directory. Skipped
# in the sanitizer build: the fuzzer carries ASan and UBSan itself already.
find_program(TRAMBELLO_CLANGXX clang++)
if(TRAMBELLO_CLANGXX AND NOT TRAMBELLO_SANITIZE)
  add_test(NAME strtoint_fuzz COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh 200000)
  set_tests_properties(strtoint_fuzz PROPERTIES
    ENVIRONMENT "FUZZ_BUILD_DIR=${CMAKE_CURRENT_BINARY_DIR}/fuzz"
    LABELS fuzz
    TIMEOUT 600)
endif()
