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

# Component types register themselves from static objects in their .cpp files, which a plain static
# link would drop when nothing names them; so the project's own libraries are always linked whole.
function(fd_wrap_deps out)
  set(result)
  foreach(dep ${ARGN})
    if(dep MATCHES "^fd_" AND NOT dep STREQUAL "fd_options")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# fd_library(NAME SOURCES... [DEPS ...]): a static library of the project.
function(fd_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  fd_wrap_deps(deps ${A_DEPS})
  target_link_libraries(${name} PUBLIC fd_options ${deps})
  set_property(GLOBAL APPEND PROPERTY FD_LIBRARIES ${name})
endfunction()

# fd_executable(NAME SOURCES... [DEPS ...]): a program of the project.
function(fd_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  fd_wrap_deps(deps ${A_DEPS})
  target_link_libraries(${name} PRIVATE fd_options ${deps})
endfunction()

# fd_test(NAME SOURCES... [DEPS ...]): a GoogleTest program registered with ctest.
function(fd_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  fd_wrap_deps(deps ${A_DEPS})
  target_link_libraries(${name} PRIVATE fd_options ${deps} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
