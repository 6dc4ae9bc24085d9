// The WebAssembly face of the core: the same calls and the same JSON as
// cx7 --json and cx7 --decode --json, for the web page and for Node.
//
// Texts come in as UTF-8 byte ranges in one scratch buffer that the caller
// fills, so a text is passed exactly as typed (an embedded NUL included).
// Every answer is a text in a buffer owned here; it stays valid until the
// next call, and its length is given by cx7_answer_size().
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

#include "calc/utf8.h"
#include "cli/decode.h"
#include "cli/human_output.h"
#include "cli/json_writer.h"
#include "cli/names.h"
#include "cli/result_json.h"
#include "cli/text_buffer.h"
#include "texts/request.h"
#include "texts/texte.h"

namespace cx7::web {

using cli::TextBuffer;

namespace {

// The nine fields of a request, in this order, in the scratch buffer.
enum Field { kInMin, kInMax, kInUnit, kOutMin, kOutMax, kOutUnit, kLang, kBandwidth, kSeparator, kFieldCount };

// Where the answer begins in the buffer.
std::size_t answerStart = 0;

TextBuffer& Answer()
{
    static TextBuffer answer(64 * 1024);
    return answer;
}

std::string& Scratch()
{
    static std::string scratch;
    return scratch;
}

// A refused request: the reason, worded as cx7 words its usage errors.
const char* Refuse(std::string_view reason)
{
    Answer().Clear();
    Answer().Append(reason);
    answerStart = 0;
    return nullptr;
}

const char* Finish()
{
    answerStart = 0;
    return Answer().View().data();
}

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

std::array<std::string_view, kFieldCount> SplitFields(const std::uint32_t* sizes)
{
    std::array<std::string_view, kFieldCount> fields;
    std::string_view rest = Scratch();
    for (int i = 0; i < kFieldCount; ++i) {
        const std::size_t n = std::min<std::size_t>(sizes[i], rest.size());
        fields[i] = rest.substr(0, n);
        rest.remove_prefix(n);
    }
    return fields;
}

bool IsSwitchCode(std::string_view code)
{
    return code.size() == kSwitchCount && code.find_first_not_of("01") == std::string_view::npos;
}

void WriteTexts(TextBuffer& out, TSprache l)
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

// sizes: the byte lengths of the nine fields in the scratch buffer;
// matrix: nonzero for the whole object of cx7 --json with the 96 pairs.
EMSCRIPTEN_KEEPALIVE const char* cx7_calculate(const std::uint32_t* sizes, int matrix)
{
    const auto f = SplitFields(sizes);
    const auto inUnit = cli::ParseInputUnit(f[kInUnit]);
    if (!inUnit) return Refuse("unknown input unit '" + std::string(f[kInUnit]) + "' (mA, mV or V)");
    const auto outUnit = cli::ParseOutputUnit(f[kOutUnit]);
    if (!outUnit) return Refuse("unknown output unit '" + std::string(f[kOutUnit]) + "' (mA or V)");
    const auto language = cli::ParseLanguage(f[kLang]);
    if (!language) return Refuse("lang takes de or en");
    const auto bandwidth = cli::ParseBandwidth(f[kBandwidth]);
    if (!bandwidth) return Refuse("bandwidth takes 10Hz or 10kHz");
    const auto separator = SingleCodePoint(f[kSeparator]);
    if (!separator) return Refuse("decimalSeparator takes exactly one character");

    // Kept from call to call, as a batch keeps them: assigning reuses their
    // memory.
    static Request request;
    static RequestResult result;
    request.inMin.assign(f[kInMin]);
    request.inMax.assign(f[kInMax]);
    request.inUnit = *inUnit;
    request.outMin.assign(f[kOutMin]);
    request.outMax.assign(f[kOutMax]);
    request.outUnit = *outUnit;
    request.language = *language;
    request.bandwidth = *bandwidth;
    request.decimalSeparator = *separator;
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
