// The WebAssembly face of the core: the same calls and the same JSON as
// cx7 --json and cx7 --decode --json, for the web page and for Node. The
// check record and the tag lists have entry points of their own
// (record_wasm.cpp, taglist_wasm.cpp); wasm_io.h passes texts both ways.
//
// A request is answered as cx7 --batch answers a line (without "line"),
// unless the caller asks for the 96-pair table: then as cx7 --json. The page
// shows no table, and building and writing it costs most of a request.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/utf8.h"
#include "cli/decode.h"
#include "cli/human_output.h"
#include "cli/json_writer.h"
#include "cli/names.h"
#include "cli/result_json.h"
#include "cli/text_buffer.h"
#include "texts/request.h"
#include "texts/texte.h"
#include "wasm_io.h"

namespace cx7::web {

namespace {

// The batch line's object without its leading "line" field: the comma
// before "input" becomes the object's opening brace.
const char* FinishWithoutLine()
{
    constexpr std::string_view kLine = "{\"line\":0,";
    std::string_view text = Answer().View();
    if (!text.starts_with(kLine)) return Finish();  // not the batch line's shape: give it whole
    answerStart = kLine.size() - 1;
    char* start = const_cast<char*>(text.data()) + answerStart;
    *start = '{';
    return start;
}

bool IsSwitchCode(std::string_view code)
{
    return code.size() == kSwitchCount && code.find_first_not_of("01") == std::string_view::npos;
}

void WriteTexts(cli::TextBuffer& out, TSprache l)
{
    cli::JsonWriter w(out);
    w.BeginObject();
    w.Field("TxtFile", Tr(TxtFile, l));
    w.Field("TxtPrint", Tr(TxtPrint, l));
    w.Field("TxtLanguage", Tr(TxtLanguage, l));
    w.Field("TxtHelp", Tr(TxtHelp, l));
    w.Field("TxtContents", Tr(TxtContents, l));
    w.Field("TxtForDevice", Tr(TxtForDevice, l));
    w.Field("TxtInput", Tr(TxtInput, l));
    w.Field("TxtOutput", Tr(TxtOutput, l));
    w.Field("TxtStartValue", Tr(TxtStartValue, l));
    w.Field("TxtEndValue", Tr(TxtEndValue, l));
    w.Field("TxtBandwidth", Tr(TxtBandwidth, l));
    w.Field("TxtErrorCaption", Tr(TxtErrorCaption, l));
    w.Field("TxtContentsCaption", Tr(TxtContentsCaption, l));
    w.Field("TxtContentsText", Tr(TxtContentsText, l));
    w.Field("TxtNoteCaption", Tr(TxtNoteCaption, l));
    w.Field("TxtNotePrompt", Tr(TxtNotePrompt, l));
    w.Field("TxtPowerSupplyLine", Tr(TxtPowerSupplyLine, l));
    w.Field("TxtMakerShort", Tr(TxtMakerShort, l));
    w.Field("TxtProductNamePrint", Tr(TxtProductNamePrint, l));
    w.Field("TxtDate", Tr(TxtDate, l));
    // The result labels, named once in the core's table: where each goes.
    w.Key("resultLabels");
    w.BeginArray();
    for (const LabelRow& row : kResultLabels) {
        w.BeginObject();
        w.Field("name", row.name);
        w.Field("role", RoleName(row.role));
        if (const std::string_view number = NumberName(row); !number.empty()) w.Field("number", number);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace

}  // namespace cx7::web

using namespace cx7;
using namespace cx7::web;

extern "C" {

// Room for size bytes of request texts; the caller writes them there.
EMSCRIPTEN_KEEPALIVE char* cx7_scratch(std::uint32_t size)
{
    Scratch().resize(size);
    return Scratch().data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t cx7_answer_size()
{
    return static_cast<std::uint32_t>(Answer().Size() - answerStart);
}

// The answer of the last call that returned nullptr: why it was refused.
EMSCRIPTEN_KEEPALIVE const char* cx7_refusal()
{
    return Answer().View().data();
}

// Room for count sizes of texts in the scratch buffer; the caller writes
// them there before a call that takes more fields than a request has.
EMSCRIPTEN_KEEPALIVE std::uint32_t* cx7_sizes(std::uint32_t count)
{
    static std::vector<std::uint32_t> sizes;
    sizes.resize(count);
    return sizes.data();
}

// sizes: the byte lengths of the nine fields in the scratch buffer;
// matrix: nonzero for the whole object of cx7 --json with the 96 pairs.
EMSCRIPTEN_KEEPALIVE const char* cx7_calculate(const std::uint32_t* sizes, int matrix)
{
    std::array<std::string_view, kRequestFields> fields;
    SplitFields(sizes, fields);
    // Kept from call to call, as a batch keeps them: assigning reuses their
    // memory.
    static Request request;
    static RequestResult result;
    if (std::string reason = ReadRequest(fields, request); !reason.empty()) return Refuse(reason);
    request.scope = matrix ? PairScope::AllPairs : PairScope::MatchingQuantities;
    CalculateInto(request, {}, result);
    Answer().Clear();
    if (matrix) {
        cli::AppendRequestJson(Answer(), request, result);
        return Finish();
    }
    cli::AppendBatchLineJson(Answer(), 0, request, result);
    return FinishWithoutLine();
}

// The switch code is the first field of the scratch buffer.
EMSCRIPTEN_KEEPALIVE const char* cx7_decode(std::uint32_t size)
{
    const std::string_view code = std::string_view(Scratch()).substr(0, size);
    if (!IsSwitchCode(code))
        return Refuse("decode takes 18 characters 0 or 1 (S1-1 ... S1-10, S2-1 ... S2-5, S3-1 ... S3-3)");
    Answer().Clear();
    cli::AppendDecodeJson(Answer(), code, cli::DecodeSwitches(code));
    return Finish();
}

// What cx7 --decode prints as text, without its switch blocks: the settings
// in the technician's words, or the sentence that there is none.
EMSCRIPTEN_KEEPALIVE const char* cx7_decode_text(std::uint32_t size, int german)
{
    const std::string_view code = std::string_view(Scratch()).substr(0, size);
    if (!IsSwitchCode(code))
        return Refuse("decode takes 18 characters 0 or 1 (S1-1 ... S1-10, S2-1 ... S2-5, S3-1 ... S3-3)");
    const std::string text = cli::DecodeHuman(code, cli::DecodeSwitches(code), german ? DEUTSCH : ENGLISCH);
    const std::string blocks = cli::SwitchBlocks(cli::StatesOf(code));
    Answer().Clear();
    Answer().Append(std::string_view(text).substr(text.starts_with(blocks) ? blocks.size() : 0));
    return Finish();
}

// The fixed texts of the page in one language, as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* cx7_texts(int german)
{
    Answer().Clear();
    WriteTexts(Answer(), german ? DEUTSCH : ENGLISCH);
    return Finish();
}

}  // extern "C"
