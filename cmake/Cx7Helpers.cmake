include(CheckCXXSourceCompiles)

# Whether long double is the x87 extended format here.
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64);
int main() { return 0; }" CX7_HAVE_X87_LONG_DOUBLE)

if(NOT CX7_HAVE_X87_LONG_DOUBLE AND NOT CX7_PORTABLE_EXTENDED)
  message(STATUS "long double is not x87 extended: using the software extended type")
  set(CX7_PORTABLE_EXTENDED ON CACHE BOOL "" FORCE)
endif()

function(cx7_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
  else()
    # -Wconversion for narrowing and float conversions; clang would add the
    # signedness of every int index into the device's tables, which is noise.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                           -Wconversion -Wno-sign-conversion -ffp-contract=off)
    if(CX7_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# A GoogleTest executable registered with ctest: cx7_gtest(name SOURCES ... LIBS ...)
function(cx7_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  cx7_warnings(${name})
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
endfunction()

# The include root of a library: a folder in the build tree holding only a
# link to the library's own source folder, so that its code and its users
# write "folder/name.h". With the layers below coming in through
# target_link_libraries, a library sees exactly its own headers and theirs.
function(cx7_include_root target folder)
  get_filename_component(name ${folder} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  set(link ${root}/${name})
  set(current "")
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
  endif()
  if(NOT current STREQUAL folder)
    file(REMOVE ${link})
    file(CREATE_LINK ${folder} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A source file made at build time from a text file: FUNCTION (a qualified
# name, e.g. cx7::project::SchemaSql) returns its content. Added to target.
function(cx7_embed_text target input function)
  get_filename_component(name ${input} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}_text.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DFUNCTION=${function}
            -P ${PROJECT_SOURCE_DIR}/cmake/Cx7EmbedText.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/Cx7EmbedText.cmake
    COMMENT "Embedding ${name}")
  target_sources(${target} PRIVATE ${output})
endfunction()
