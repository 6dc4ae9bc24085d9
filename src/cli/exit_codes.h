// Exit codes of cx7; 64 and up follow sysexits.h.
#pragma once

namespace cx7::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUnreadable = 1;
inline constexpr int kExitOutOfRange = 2;
inline constexpr int kExitNoSetting = 3;  // also: decode found no valid setting
// --check: the record fails, or is incomplete.
inline constexpr int kExitCheckFailed = 5;
inline constexpr int kExitCheckIncomplete = 6;
inline constexpr int kExitUsage = 64;
inline constexpr int kExitBadLines = 65;
inline constexpr int kExitNoInput = 66;
// --pdf: cx7-pdf, which writes the reports, is missing beside cx7.
inline constexpr int kExitUnavailable = 69;
inline constexpr int kExitIoError = 74;
// --tags: the list has no tag or range columns, no rows, or is no text (65);
// it cannot be read at all: kExitNoInput.
inline constexpr int kExitBadTagList = 65;
// --project: a merge found tags the two files hold differently (4); the
// file is no project, a newer one or another plant's (65); no such tag (67).
inline constexpr int kExitConflicts = 4;
inline constexpr int kExitBadProject = 65;
inline constexpr int kExitUnknownTag = 67;

}  // namespace cx7::cli
