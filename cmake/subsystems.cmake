# One static library per subsystem, from the .cpp files of its folder, so a new place is one new file.
function(tovalind_subsystem name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    # A subsystem whose first place has not been written yet.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC TOVALIND_VERSION="${PROJECT_VERSION}")
endfunction()

# One test program per test folder, linked to what it needs; ENV sets variables for its tests.
function(tovalind_tests name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENV")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TOVALIND_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             TOVALIND_BINARY="$<TARGET_FILE:tovalind>")
  add_dependencies(${name} tovalind)
  if(arg_ENV)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "${arg_ENV}")
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
