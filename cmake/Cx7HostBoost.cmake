# Boost's headers for the WebAssembly and the cross builds: Boost.Multiprecision
# is header-only and the same for every target, so the host's copy serves. It
# comes in through a folder that holds nothing but a link to it, so that the
# host's C library headers in /usr/include never mix with the target's.
set(CX7_HOST_BOOST_DIR /usr/include/boost CACHE PATH "Boost headers of the host, for the WebAssembly and cross builds")
if(NOT EXISTS ${CX7_HOST_BOOST_DIR}/multiprecision/cpp_int.hpp)
  message(FATAL_ERROR "Boost.Multiprecision not found in ${CX7_HOST_BOOST_DIR} (apt-get install libboost-dev)")
endif()
set(CX7_BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${CX7_BOOST_INCLUDE})
if(NOT IS_SYMLINK ${CX7_BOOST_INCLUDE}/boost)
  file(CREATE_LINK ${CX7_HOST_BOOST_DIR} ${CX7_BOOST_INCLUDE}/boost SYMBOLIC)
endif()
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${CX7_BOOST_INCLUDE})
