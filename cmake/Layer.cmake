# A view of the source tree: a folder in the build tree holding links to some folders of src/ and
# nothing else. A target whose include path is a view cannot include what the view leaves out, so
# the compiler itself refuses an include across the layers.
function(tessal_view out name)
  set(dir "${CMAKE_BINARY_DIR}/views/${name}")
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent "${dir}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${dir}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${dir}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  # A folder dropped from the view since the last configure loses its link (the link only, never
  # what it points to).
  file(GLOB_RECURSE present LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
  foreach(entry IN LISTS present)
    if(IS_SYMLINK "${dir}/${entry}" AND NOT entry IN_LIST ARGN)
      file(REMOVE "${dir}/${entry}")
    endif()
  endforeach()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# A layer is one static library made of every source file below its folders, so adding a file
# needs no edit here. Sub-folders that are layers of their own are excluded by the caller. With
# SEES, the layer and everything built on it include through a view of just those src/ folders.
function(tessal_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE;DEPS;SEES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    foreach(ex IN LISTS L_EXCLUDE)
      list(FILTER found EXCLUDE REGEX "^${dir}/${ex}/")
    endforeach()
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A layer not written yet still links, so the layers above can name it.
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  if(L_SEES)
    tessal_view(view ${name} ${L_SEES})
    target_include_directories(${name} PUBLIC "${view}")
  else()
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  endif()
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# One folder of the match-3 kit (src/core/<name>), declared after the folders it depends on. Its
# sources form an object library that includes through a view of the engine, the folder itself and
# the folders below it, so an include of a higher folder does not compile. The folders' objects
# make up tessal_core (tessal_kit_library); tools/layers/check_layers.py reads these calls too.
function(tessal_kit_folder name)
  cmake_parse_arguments(K "" "" "DEPS" ${ARGN})
  set(sees core/${name})
  foreach(dep IN LISTS K_DEPS)
    get_property(declared GLOBAL PROPERTY TESSAL_KIT_SEES_${dep} SET)
    if(NOT declared)
      message(FATAL_ERROR "kit folder ${name} depends on ${dep}, which is not declared before it")
    endif()
    get_property(below GLOBAL PROPERTY TESSAL_KIT_SEES_${dep})
    list(APPEND sees ${below})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY TESSAL_KIT_SEES_${name} ${sees})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT sources)
    return() # headers only: the include check covers them
  endif()
  tessal_view(view kit-${name} engine ${sees})
  add_library(tessal_core_${name} OBJECT ${sources})
  target_include_directories(tessal_core_${name} PRIVATE "${view}")
  target_link_libraries(tessal_core_${name} PUBLIC tessal_engine)
  set_property(GLOBAL APPEND PROPERTY TESSAL_KIT_FOLDERS ${name})
endfunction()

# The kit as one static library of its folders' objects, and the list of each folder's object
# files for the link check (every symbol a folder uses comes from it or the folders below it).
function(tessal_kit_library name)
  get_property(folders GLOBAL PROPERTY TESSAL_KIT_FOLDERS)
  add_library(${name} STATIC)
  set(listing "")
  foreach(folder IN LISTS folders)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:tessal_core_${folder}>)
    string(APPEND listing "${folder}: $<JOIN:$<TARGET_OBJECTS:tessal_core_${folder}>, >\n")
  endforeach()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC tessal_engine)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/kit-objects.txt" CONTENT "${listing}")
endfunction()

# One test executable per group of test folders, every .cpp in them; tests are discovered for CTest.
function(tessal_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/fuzz/")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TESSAL_RESOURCE_DIR="${TESSAL_RESOURCE_DIR}"
                                             TESSAL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # CTest starts one process per case. A position-independent test binary spends most of a short
  # case's start relocating itself (about 0.25 s of 0.4 s under the sanitizers); test binaries are
  # never shipped, so they are linked at a fixed address. The game's own executable stays PIE.
  target_link_options(${name} PRIVATE -no-pie)
  # Test code is mostly calls and checks: optimising it buys no speed worth its build time (a batch
  # of test files at -O2 takes about 1.6 times as long). The game code the tests run keeps the
  # build type's level. Line tables are enough for a failing check's backtrace; full debug
  # information costs a batch of test files about a sixth of its build time.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${name} PRIVATE -Og -g1)
  elseif(TESSAL_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # Tests never need a display or a sound card. Parameterised cases take the names their suites'
  # name generators give; CMake's printed values would put byte dumps of the parameters into names.
  set(quiet_devices "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(TESSAL_TEST_SHARDS GREATER 0)
    # Cases are dealt to the shards in turn, so a suite of long cases spreads over several.
    math(EXPR last_shard "${TESSAL_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${name}.shard${shard} COMMAND ${name})
      set_tests_properties(${name}.shard${shard} PROPERTIES TIMEOUT 1500 ENVIRONMENT
        "${quiet_devices};GTEST_TOTAL_SHARDS=${TESSAL_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES TIMEOUT 600 ENVIRONMENT "${quiet_devices}")
  endif()
endfunction()
