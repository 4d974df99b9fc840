# libFuzzer targets, one per parser: fuzz/<target>_fuzz.cpp becomes <build>/fuzz/<target>, with
# its seed corpus in fuzz/corpus/<target>/. The `fuzz` preset builds everything with clang and
# -fsanitize=fuzzer-no-link,address,undefined; the targets add libFuzzer's main.
add_library(kv_fuzz_support STATIC fuzz/fuzz_machine.cpp)
target_link_libraries(kv_fuzz_support PUBLIC kv_headless kv_platform)

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source ${fuzz_sources})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" target ${name})
  add_executable(fuzz_${target} ${source})
  set_target_properties(fuzz_${target} PROPERTIES OUTPUT_NAME ${target}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(fuzz_${target} PRIVATE kv_fuzz_support kv_splitter kv_reader kv_merger
                        kv_terminal)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
