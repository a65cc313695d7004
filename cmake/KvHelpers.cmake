# Shared compile settings and the two helpers every folder uses.

add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE -Wall -Wextra)
target_compile_definitions(kv_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_CAST_TO_ASCII
  QT_NO_FOREACH)
# In a unity batch each source is an included file, and GCC then warns about every coroutine
# frame that holds a file-local type, as it would for a header.
if(KV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kv_options INTERFACE -Wno-subobject-linkage)
endif()
# mold links the large test programs several times faster than ld, and linking is what every
# build pays again even when the compiler cache has all objects.
find_program(KV_MOLD mold)
if(KV_MOLD)
  target_link_options(kv_options INTERFACE -fuse-ld=mold)
endif()
if(KV_SANITIZE)
  # The test programs' own code (targets with KV_TEST_CODE set) is built with AddressSanitizer
  # only: the undefined-behaviour checks would double what their compile costs, and the code under
  # test, every library, keeps both.
  set(kv_test_code $<BOOL:$<TARGET_PROPERTY:KV_TEST_CODE>>)
  target_compile_options(kv_options INTERFACE
    $<IF:${kv_test_code},-fsanitize=address,-fsanitize=address$<COMMA>undefined>
    -fno-omit-frame-pointer $<$<NOT:${kv_test_code}>:-fno-sanitize-recover=undefined>)
  target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
endif()

# QtTest without the two folder names its target adds as compile definitions (for QFINDTESTDATA,
# which no test uses): those absolute paths would make every test object a compiler-cache miss
# in a clone in another folder.
add_library(kv_qt_test INTERFACE)
target_link_libraries(kv_qt_test INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Core)
target_include_directories(kv_qt_test SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(kv_qt_test INTERFACE QT_TESTLIB_LIB)

# kv_compile_in_batches(<target> <sources>...)
# The target's .cpp files compile in batches of up to 32: the Qt, JSON and coroutine headers and
# the templates they instantiate are worked through once a batch instead of once a file, which is
# much of the build's time (a batch takes about 1.3 GB to compile with the sanitizers). File-local
# names therefore stay unique within an area (or tool). Each batch names its files relative to
# src/, tools/ or tests/, which every target has on its include path (CMake's own unity files name
# them by absolute path), so the compiler cache gives a fresh clone in another folder what an
# earlier build compiled.
function(kv_compile_in_batches target)
  set(batch "")
  set(count 0)
  set(index 0)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources total)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    set(relative "")
    foreach(base src tools tests)
      file(RELATIVE_PATH candidate ${PROJECT_SOURCE_DIR}/${base} ${path})
      if(NOT candidate MATCHES "^\\.\\.")
        set(relative ${candidate})
        break()
      endif()
    endforeach()
    if(NOT relative)
      message(FATAL_ERROR "${target}: ${source} lies outside src/, tools/ and tests/")
    endif()
    string(APPEND batch "#include \"${relative}\"\n")
    # The meta-object code of the header beside it compiles here too, where the headers it needs
    # are already read, instead of in the target's one file of all moc output.
    string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
    if(EXISTS ${header})
      file(STRINGS ${header} meta REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
      if(meta)
        get_filename_component(folder_of ${relative} DIRECTORY)
        get_filename_component(base ${relative} NAME_WE)
        if(folder_of)
          string(APPEND batch "#include \"${folder_of}/moc_${base}.cpp\"\n")
        else()
          string(APPEND batch "#include \"moc_${base}.cpp\"\n")
        endif()
      endif()
    endif()
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR count "${count} + 1")
    math(EXPR total "${total} - 1")
    if(count EQUAL 32 OR total EQUAL 0)
      # Written only when the text changes, so a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${folder}/batch_${index}.cpp CONTENT "${batch}" @ONLY)
      target_sources(${target} PRIVATE ${folder}/batch_${index}.cpp)
      set(batch "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
endfunction()

# kv_add_library(<name> SOURCES ... [LIBS ...])
function(kv_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(KV_SHARED_LIBS)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  if(KV_UNITY_BUILD)
    kv_compile_in_batches(${name} ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC kv_options ${ARG_LIBS})
endfunction()

# The environment and limits every test runs with, whether it is its own program or one of several.
function(kv_set_test_properties name timeout labels)
  if(NOT timeout)
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${timeout}
    LABELS "${labels}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KV_TEST_BINARY_DIR=${CMAKE_CURRENT_BINARY_DIR};KV_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# What every test executable gets: the test and source trees to include from, the project's
# options, QtTest, the libraries it names, and the test programs' own compile flags.
function(kv_test_target target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE kv_options kv_qt_test ${ARGN})
  set_target_properties(${target} PROPERTIES KV_TEST_CODE ON)
endfunction()

# kv_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# Each test is one QtTest executable run by CTest, offscreen.
function(kv_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kv_test_target(${name} ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  kv_set_test_properties(${name} "${ARG_TIMEOUT}" "${ARG_LABELS}")
endfunction()

# kv_add_test_program(<program> TESTS <sources>... LIBS ... LABELS ... [FIXTURES ...])
# Several QtTest programs in one executable, compiled in batches of twelve: each test source is its
# own CTest test as before (named after the file, run as "<program> <name>"), but the Qt, JSON and
# coroutine headers and the templates they instantiate are compiled once a batch, which is most of
# a test's compile time, and the executable is linked once. File-local names therefore stay unique
# within a folder's tests.
function(kv_add_test_program program)
  cmake_parse_arguments(ARG "" "" "TESTS;LIBS;LABELS;FIXTURES" ${ARGN})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${program}_batches)
  set(batch "#include \"support/programs/test_batch.h\"\n")
  set(count 0)
  set(index 0)
  set(batches "")
  list(LENGTH ARG_TESTS left)
  foreach(source IN LISTS ARG_TESTS)
    get_filename_component(name ${source} NAME_WE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
    string(APPEND batch "#define KV_TEST_NAME \"${name}\"\n#include \"${relative}\"\n#undef KV_TEST_NAME\n")
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    add_test(NAME ${name} COMMAND ${program} ${name})
    kv_set_test_properties(${name} "" "${ARG_LABELS}")
    set_property(GLOBAL PROPERTY KV_TEST_PROGRAM_${name} ${program})
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    if(count EQUAL 12 OR left EQUAL 0)
      # Written only when the text changes, so a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${folder}/batch_${index}.cpp CONTENT "${batch}" @ONLY)
      list(APPEND batches ${folder}/batch_${index}.cpp)
      set(batch "#include \"support/programs/test_batch.h\"\n")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  add_executable(${program} ${ARG_TESTS} ${batches} ${ARG_FIXTURES}
    ${PROJECT_SOURCE_DIR}/tests/support/programs/test_programs_main.cpp)
  kv_test_target(${program} ${ARG_LIBS})
endfunction()

# kv_add_area_tests(<labels>... [NO_FIXTURES] LIBS <libs>...)
# Every <name>_test.cpp in the calling folder becomes the test <name>, labelled <labels> and linked
# with LIBS and with what the folder lists in KV_EXTRA_LIBS_<name>; the folder's headers (its
# fixtures) are listed beside the sources, unless NO_FIXTURES says they are a library's own. With
# KV_UNITY_BUILD, the tests that link the same libraries share one executable
# (kv_add_test_program); a test with its own main() stays its own program, and so does every test
# of the memcheck build. A screens/ folder with its own CMakeLists.txt is added after them.
function(kv_add_area_tests)
  cmake_parse_arguments(ARG "NO_FIXTURES" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(fixtures "")
  if(NOT ARG_NO_FIXTURES)
    file(GLOB fixtures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  set(groups "")
  foreach(test_source IN LISTS test_sources)
    get_filename_component(test_name ${test_source} NAME_WE)
    set(libs ${ARG_LIBS} ${KV_EXTRA_LIBS_${test_name}})
    file(STRINGS ${test_source} registers REGEX "^QTEST_(MAIN|GUILESS_MAIN|APPLESS_MAIN)\\(")
    # The memcheck build makes only the few programs it runs, each alone.
    if(NOT KV_UNITY_BUILD OR KV_VALGRIND_TESTS OR NOT registers)
      kv_add_test(${test_name} SOURCES ${test_source} ${fixtures} LIBS ${libs}
        LABELS ${ARG_UNPARSED_ARGUMENTS})
      continue()
    endif()
    string(MD5 group "${libs}")
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(libs_${group} ${libs})
    endif()
    list(APPEND tests_${group} ${test_source})
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" program ${folder})
  set(number 1)
  foreach(group IN LISTS groups)
    set(name ${program}_tests)
    if(number GREATER 1)
      set(name ${program}_tests_${number})
    endif()
    kv_add_test_program(${name} TESTS ${tests_${group}} LIBS ${libs_${group}}
      LABELS ${ARG_UNPARSED_ARGUMENTS} FIXTURES ${fixtures})
    math(EXPR number "${number} + 1")
  endforeach()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/screens/CMakeLists.txt)
    add_subdirectory(screens)
  endif()
endfunction()

# kv_add_valgrind_test(<test> [ARGS ...])
# With KV_VALGRIND_TESTS, runs an existing test program once more under valgrind memcheck as
# <test>_valgrind (label "valgrind"); any memory error fails it. The target kv_valgrind_tests builds
# just these programs, so that build needs nothing else.
if(KV_VALGRIND_TESTS)
  find_program(KV_VALGRIND valgrind REQUIRED)
  add_custom_target(kv_valgrind_tests)
endif()
function(kv_add_valgrind_test name)
  if(NOT KV_VALGRIND_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "ARGS" ${ARGN})
  # A test that shares an executable runs as "<program> <name>".
  get_property(program GLOBAL PROPERTY KV_TEST_PROGRAM_${name})
  if(program)
    set(ARG_ARGS ${name} ${ARG_ARGS})
  else()
    set(program ${name})
  endif()
  add_dependencies(kv_valgrind_tests ${program})
  add_test(NAME ${name}_valgrind COMMAND ${KV_VALGRIND} --error-exitcode=99 --leak-check=no
    --track-origins=no --num-callers=30 --suppressions=${PROJECT_SOURCE_DIR}/tests/support/valgrind.supp
    $<TARGET_FILE:${program}> ${ARG_ARGS})
  get_test_property(${name} ENVIRONMENT environment)
  set_tests_properties(${name}_valgrind PROPERTIES
    TIMEOUT 900
    LABELS valgrind
    # Code that the regular-expression engine compiles at run time is opaque to memcheck.
    ENVIRONMENT "${environment};QT_ENABLE_REGEXP_JIT=0")
endfunction()

# kv_add_area(<area> [LIBS ...] [SCREEN_LIBS ...])
# Makes kv_<area> from the folder's top-level sources (headless logic: QtCore/Gui/Network only)
# and, when screens/ has sources, kv_<area>_screens from them (Qt Widgets).
function(kv_add_area area)
  cmake_parse_arguments(ARG "" "" "LIBS;SCREEN_LIBS" ${ARGN})
  file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  kv_add_library(kv_${area} SOURCES ${logic_sources} LIBS ${ARG_LIBS})
  file(GLOB screen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.h)
  if(screen_sources)
    kv_add_library(kv_${area}_screens SOURCES ${screen_sources} LIBS kv_${area} Qt6::Widgets Qt6::Svg ${ARG_SCREEN_LIBS})
    # Artwork in screens/assets/ is served as ":/assets/<name>"; qt_add_resources keeps it linked
    # into the library (static or shared) without a Q_INIT_RESOURCE call.
    file(GLOB assets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/assets/*)
    if(assets)
      qt_add_resources(kv_${area}_screens ${area}_assets
        PREFIX /
        BASE ${CMAKE_CURRENT_SOURCE_DIR}/screens
        FILES ${assets})
    endif()
  endif()
endfunction()
