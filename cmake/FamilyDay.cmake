# Shared build settings and helpers for every target of the project.
include(GoogleTest)

add_library(fd_options INTERFACE)
target_compile_options(fd_options INTERFACE -Wall -Wextra -Wpedantic)
if(FD_WERROR)
  target_compile_options(fd_options INTERFACE -Werror)
endif()
if(FD_SANITIZE)
  target_compile_options(fd_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fd_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(fd_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(fd_options INTERFACE FD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# Every project library a program names is loaded, even when only its registrations are wanted.
target_link_options(fd_options INTERFACE -Wl,--no-as-needed)

# fd_library(NAME SOURCES... [DEPS ...]): a library of the project. Shared, because component types
# register themselves from static objects in their .cpp files, which a static link would drop when
# nothing else names them.
function(fd_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_link_libraries(${name} PUBLIC fd_options ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY FD_LIBRARIES ${name})
endfunction()

# fd_executable(NAME SOURCES... [DEPS ...]): a program of the project.
function(fd_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE fd_options ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY FD_EXECUTABLES ${name})
endfunction()

# fd_test(NAME SOURCES... [DEPS ...]): a GoogleTest program registered with ctest.
function(fd_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE fd_options ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The fixtures every test program may share: "support/world_fixture.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_property(GLOBAL APPEND PROPERTY FD_EXECUTABLES ${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
