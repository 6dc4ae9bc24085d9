# Writes a source file whose function returns a text file's content, so the
# program carries the file (e.g. a database schema) as it is in the tree:
# cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=cx7::project::SchemaSql -P Cx7EmbedText.cmake
file(READ ${INPUT} text)
string(FIND "${text}" ")cx7text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's end marker")
endif()
string(REGEX REPLACE "::[^:]*$" "" namespace ${FUNCTION})
string(REGEX REPLACE "^.*::" "" name ${FUNCTION})
get_filename_component(source ${INPUT} NAME)
file(WRITE ${OUTPUT}.new "// Made by cmake/Cx7EmbedText.cmake from ${source}; edit that file instead.
#include <string_view>

namespace ${namespace} {

std::string_view ${name}()
{
    return R\"cx7text(${text})cx7text\";
}

}  // namespace ${namespace}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
