// What every WebAssembly entry point shares: the scratch buffer the caller
// fills with UTF-8 texts, the answer buffer it reads back, and the request
// fields as the page passes them.
//
// Texts come in as byte ranges one after the other in the scratch buffer,
// their lengths in an array of 32-bit sizes, so a text is passed exactly as
// typed (an embedded NUL included). An answer stays valid until the next
// call; its length is given by cx7_answer_size().
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/text_buffer.h"
#include "record/check_record.h"
#include "texts/request.h"

namespace cx7::web {

cli::TextBuffer& Answer();
std::string& Scratch();

// Where the answer begins in Answer(): a batch line's object is given from
// its second field on.
extern std::size_t answerStart;

// A refused call: the reason, worded as cx7 words its usage errors. The
// caller returns the nullptr this gives.
const char* Refuse(std::string_view reason);
// The answer written into Answer() from its start.
const char* Finish();

// The texts of the scratch buffer, one after the other, of the given byte
// lengths: as many as `fields` holds.
void SplitFields(const std::uint32_t* sizes, std::span<std::string_view> fields);

// The nine fields of a request, in this order.
enum RequestField {
    kInMin,
    kInMax,
    kInUnit,
    kOutMin,
    kOutMax,
    kOutUnit,
    kLang,
    kBandwidth,
    kSeparator,
    kRequestFields
};

// The request of the first nine fields; "" or why it is refused.
std::string ReadRequest(std::span<const std::string_view> fields, Request& request);

// The settings of a run (a tag list): language, bandwidth and decimal
// separator as the request's fields name them; "" or why they are refused.
std::string ReadSettings(std::string_view lang, std::string_view bandwidth, std::string_view separator,
                         TSprache& language, Bandwidth& band, char32_t& decimalSeparator);

// The fields of a check record as the page passes them: the tolerance,
// the nine readings as found, the nine as left, then the traceability texts.
enum CheckField {
    kTolerance,
    kFirstFound,
    kFirstLeft = kFirstFound + kAllPoints,
    kTag = kFirstLeft + kAllPoints,
    kTechnician,
    kReferenceModel,
    kReferenceSerial,
    kReferenceDue,
    kCheckFields
};

// What was typed into the check record, at the given local moment;
// dueRefused tells whether a due date was typed that is no date.
CheckInput CheckInputOf(std::span<const std::string_view> fields, bool falling, const RecordTime& time,
                        bool& dueRefused);

}  // namespace cx7::web
