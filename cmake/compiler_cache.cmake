# ccache, where the machine has it and no launcher was given: compiles of unchanged files are taken
# from the cache, also across clones of the repository. Paths below the source folder are hashed
# relative to it (base_dir), so that a second clone in another folder hits the first one's cache;
# the build folder is not hashed into debug information (hash_dir), and precompiled headers are
# cached (sloppiness, as ccache's manual asks for them).
find_program(ZECHOLIN_CCACHE ccache)
if(ZECHOLIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{ZECHOLIN_NO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ZECHOLIN_CCACHE})
  # GCC hands a precompiled header through the preprocessed text, as ccache needs it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
