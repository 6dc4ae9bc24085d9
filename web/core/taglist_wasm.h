// The tag list the page read last, for the other entry points (a new
// project is made of it).
#pragma once

#include "taglist/tag_list.h"

namespace cx7::web {

// nullptr until a list was read without a problem.
const taglist::TagList* OpenedTagList();

}  // namespace cx7::web
