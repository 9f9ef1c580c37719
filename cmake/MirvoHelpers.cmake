# mirvo_add_test(<name> LABEL <unit|gui|gl> SOURCES ... LIBS ...)
# Adds a Qt Test executable and registers it with CTest under its label.
function(mirvo_add_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test mirvo_testsupport ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env "MIRVO_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(T_LABEL STREQUAL "unit" OR T_LABEL STREQUAL "gui")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  else()
    list(APPEND env "QT_XCB_GL_INTEGRATION=xcb_glx")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  set_property(GLOBAL APPEND PROPERTY MIRVO_TESTS_${T_LABEL} ${name})
endfunction()

# mirvo_add_fuzzer(<name> SOURCES ... LIBS ...)
function(mirvo_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY MIRVO_FUZZERS ${name})
endfunction()

# mirvo_public_headers(<target> <module path> <header>...)
# The interface of a module. Whoever links <target> includes these headers by
# the module's name, as <module path>/<header>, and sees no other file of the
# module's folders: the headers are linked into a folder of their own in the
# build tree, which is the target's only public include directory.
function(mirvo_public_headers target module)
  set(root ${CMAKE_BINARY_DIR}/interface/${target})
  file(MAKE_DIRECTORY ${root}/${module})
  foreach(header IN LISTS ARGN)
    get_filename_component(path ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${path} ${root}/${module}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# mirvo_internal_headers(<target> <folder>...)
# Folders of a module's internal headers: private to <target>, and offered to
# the tests and benchmarks through the target <target>_internal, which links
# <target> itself and also offers the headers generated from the module's
# forms. Nothing else links the internal target.
function(mirvo_internal_headers target)
  if(NOT TARGET ${target}_internal)
    add_library(${target}_internal INTERFACE)
    target_link_libraries(${target}_internal INTERFACE ${target})
    # The headers generated from the module's forms.
    get_target_property(binary_dir ${target} BINARY_DIR)
    target_include_directories(${target}_internal INTERFACE ${binary_dir}/${target}_autogen/include)
  endif()
  set(folders)
  foreach(folder IN LISTS ARGN)
    get_filename_component(path ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND folders ${path})
  endforeach()
  target_include_directories(${target} PRIVATE ${folders})
  target_include_directories(${target}_internal INTERFACE ${folders})
endfunction()

# Sets <var> to the shared-object name (the file a program loads at run time)
# of the pkg-config module <module>, which must have been found with
# pkg_check_modules(<prefix> ...): for code that opens the library itself,
# when first needed, instead of linking it.
function(mirvo_runtime_soname var prefix)
  list(GET ${prefix}_LINK_LIBRARIES 0 library)
  execute_process(COMMAND objdump -p "${library}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed OR NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "cannot read the shared-object name of ${library}")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
