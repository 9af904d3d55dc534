# A short, seeded StrToInt fuzzing run as part of the test suite. It builds in
# its own tree under this build directory, with clang++. Where clang++ is
# missing, and in the sanitizer build (the fuzzer carries ASan and UBSan
# itself already), the entry is still there and reads Skipped, with the reason.
find_program(TRAMBELLO_CLANGXX clang++)
if(NOT TRAMBELLO_CLANGXX)
  set(fuzz_skip_reason "clang++ is not installed: libFuzzer needs it")
elseif(TRAMBELLO_SANITIZE)
  set(fuzz_skip_reason "the sanitizer build: the fuzzer runs under ASan and UBSan in the plain build")
endif()
if(fuzz_skip_reason)
  add_test(NAME strtoint_fuzz COMMAND ${CMAKE_COMMAND} -E echo "Skipped: ${fuzz_skip_reason}")
  set_tests_properties(strtoint_fuzz PROPERTIES SKIP_REGULAR_EXPRESSION "^Skipped: ")
else()
  add_test(NAME strtoint_fuzz COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh 200000)
  set_tests_properties(strtoint_fuzz PROPERTIES
    ENVIRONMENT "FUZZ_BUILD_DIR=${CMAKE_CURRENT_BINARY_DIR}/fuzz"
    TIMEOUT 600)
endif()
set_tests_properties(strtoint_fuzz PROPERTIES LABELS fuzz)
