# Precompiled headers for the Qt and GoogleTest headers. One header is compiled per set of flags,
# in a small host target, and every target with the same flags reuses it (REUSE_FROM): the
# libraries with the build's flags, the test programs with ZECHOLIN_TEST_COMPILE_OPTIONS.
# Targets are listed after every folder has been added (zecholin_use_precompiled_headers).
option(ZECHOLIN_PCH "Precompile the Qt and GoogleTest headers" ON)

set(ZECHOLIN_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

function(zecholin_pch_host name header compile_options)
  add_library(${name} OBJECT ${ZECHOLIN_PCH_DIR}/host.cpp)
  target_compile_options(${name} PRIVATE ${compile_options})
  target_precompile_headers(${name} PRIVATE ${ZECHOLIN_PCH_DIR}/${header})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# Whether a target links one of the program's libraries with Qt Widgets (or the test support).
function(zecholin_links_qt target result)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(found OFF)
  foreach(lib IN LISTS links)
    if(lib MATCHES "^zecholin_(platform|chart|plot|request|report|ui|cli|test_support)$")
      set(found ON)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Every target of the folders given that compiles C++: the libraries reuse the library header, the
# test programs the test header that fits what they link.
function(zecholin_use_precompiled_headers)
  if(NOT ZECHOLIN_PCH OR ZECHOLIN_ENGINE_ONLY)
    return()
  endif()
  if(NOT TARGET zecholin_pch_library)
    zecholin_pch_host(zecholin_pch_library qt_widgets.h "" Qt6::Widgets)
  endif()
  if(BUILD_TESTING AND NOT TARGET zecholin_pch_test)
    zecholin_pch_host(zecholin_pch_test gtest_qt_widgets.h "${ZECHOLIN_TEST_COMPILE_OPTIONS}"
                      Qt6::Widgets GTest::gtest)
    zecholin_pch_host(zecholin_pch_test_plain gtest_only.h "${ZECHOLIN_TEST_COMPILE_OPTIONS}"
                      GTest::gtest)
  endif()
  foreach(folder IN LISTS ARGN)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      zecholin_links_qt(${target} qt)
      if(folder MATCHES "^tests/")
        if(qt)
          target_precompile_headers(${target} REUSE_FROM zecholin_pch_test)
        else()
          target_precompile_headers(${target} REUSE_FROM zecholin_pch_test_plain)
        endif()
      elseif(qt)
        target_precompile_headers(${target} REUSE_FROM zecholin_pch_library)
      endif()
    endforeach()
  endforeach()
endfunction()
