# Helpers shared by every area.

set(TARVENDO_WARNINGS -Wall -Wextra -Werror)

# tarvendo_include_root(<target> <folder> [<files...>])
# The include path of one library: a folder of the build that holds its
# source folder alone, under the path the includes name it by ("registers",
# "platform/db"), so a library that links it reaches its headers and no
# other library's. Given files, only those files of the folder are held
# (the platform's own headers at the top of its folder).
function(tarvendo_include_root target folder)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(ARGN)
    file(MAKE_DIRECTORY ${root}/${path})
    foreach(f ${ARGN})
      file(CREATE_LINK ${folder}/${f} ${root}/${path}/${f} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${root}/${path} SYMBOLIC)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# tarvendo_area(<area> DEPENDS <libs...>)
# One static library per area, built from every source file of its folder.
# DEPENDS names exactly the areas and outside packages its files include,
# directly or through the headers of ours they include; they are linked
# PRIVATE, and an area's include path carries only its own folder and
# those of the libraries it links, so the compiler refuses an include of an
# area it does not declare (scripts/check-layers names each one too).
function(tarvendo_area area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target tarvendo_${area})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # An area with nothing built yet still links its dependencies.
    add_library(${target} INTERFACE)
    tarvendo_include_root(${target} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPENDS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources} ${headers})
  tarvendo_include_root(${target} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${TARVENDO_WARNINGS})
  target_link_libraries(${target} PRIVATE ${A_DEPENDS})
endfunction()

# tarvendo_tests(<area> [PART <part>] [SUPPORT <lib>] DEPENDS <libs...>)
# One test program per test folder; every test carries the area label
# and, under platform, its part. SUPPORT (tarvendo_test_support unless
# given) brings the test main, GoogleTest and Qt; DEPENDS names the areas
# and other packages the folder's files include.
function(tarvendo_tests area)
  cmake_parse_arguments(A "" "PART;SUPPORT" "DEPENDS" ${ARGN})
  if(NOT A_SUPPORT)
    set(A_SUPPORT tarvendo_test_support)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  if(A_PART)
    set(target test_${area}_${A_PART})
    set(labels "${area};${A_PART}")
  else()
    set(target test_${area})
    set(labels "${area}")
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${target} PRIVATE ${TARVENDO_WARNINGS})
  target_link_libraries(${target} PRIVATE ${A_SUPPORT} ${A_DEPENDS})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  # A list in PROPERTIES would be flattened: the labels go on the folder.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${labels})
endfunction()

# Data files of the source tree installed beside the programs: every file
# under source_dir matching the glob, copied to bin/<dest> with its
# relative path, by a target of that name that the area depends on.
function(tarvendo_data_files target area source_dir glob dest)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source_dir}/${glob})
  set(outs)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${source_dir} ${f})
    set(out ${CMAKE_BINARY_DIR}/bin/${dest}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out} DEPENDS ${f} VERBATIM)
    list(APPEND outs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outs})
  add_dependencies(${area} ${target})
endfunction()
