# LLVM's linker where the machine has it: it links the test programs several times faster than the
# GNU linker (most of all the sanitizer build's, with their debug information). Only for native
# builds; the mingw-w64 cross build keeps its own linker. ZECHOLIN_NO_LLD=1 in the environment
# turns it off.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32 AND NOT DEFINED ENV{ZECHOLIN_NO_LLD}
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(ZECHOLIN_LLD ld.lld)
  if(ZECHOLIN_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" ZECHOLIN_LINKS_WITH_LLD)
    if(ZECHOLIN_LINKS_WITH_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endif()
