# The WebAssembly build (emcmake): Boost's headers are taken from the host,
# through a folder that holds nothing else, so the host's C library headers
# never mix with emscripten's.
set(CX7_HOST_BOOST_DIR /usr/include/boost CACHE PATH "Boost headers of the host, for the WebAssembly build")
if(NOT EXISTS ${CX7_HOST_BOOST_DIR}/multiprecision/cpp_bin_float.hpp)
  message(FATAL_ERROR "Boost.Multiprecision not found in ${CX7_HOST_BOOST_DIR} (apt-get install libboost-dev)")
endif()
set(CX7_BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${CX7_BOOST_INCLUDE})
file(CREATE_LINK ${CX7_HOST_BOOST_DIR} ${CX7_BOOST_INCLUDE}/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${CX7_BOOST_INCLUDE})
