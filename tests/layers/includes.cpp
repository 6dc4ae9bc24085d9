// Compiled with the include roots of one library to show what that library
// may include: CX7_INCLUDED names the header (see tests/CMakeLists.txt).
#include CX7_INCLUDED
