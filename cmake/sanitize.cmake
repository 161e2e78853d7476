# The test build runs under AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test.sh turns this on): any report ends the program that made it,
# so the test fails. Every program that links the rules also gets the
# sanitizers' default options, so a test run by hand behaves as under ctest.
option(VERDANO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VERDANO_SANITIZE)
  set(VERDANO_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_compile_options(${VERDANO_SANITIZERS} -fno-omit-frame-pointer)
  add_link_options(${VERDANO_SANITIZERS})
endif()

# Called once verdano_core exists: the options go into every program built on it.
function(verdano_sanitizer_options)
  if(VERDANO_SANITIZE)
    target_sources(verdano_core INTERFACE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_options.cpp)
    target_compile_definitions(verdano_core INTERFACE
      VERDANO_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
  endif()
endfunction()
