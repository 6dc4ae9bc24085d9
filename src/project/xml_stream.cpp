/*
 * Pushes XML through expat in chunks and hands element starts, ends and text to an XmlHandler
 * under their local names. Feed and Finish both go through Parse, during which expat calls the
 * static callbacks; these get the object back from the user data pointer. The first problem is
 * kept in problem_, after which the callbacks pass nothing on and Parse returns false.
 */
#include "project/xml_stream.h"

#include <expat.h>

#include <cstring>
#include <limits>

namespace cx7::project {

namespace {

constexpr char kNamespaceSeparator = ' ';

std::string_view LocalName(const char* name)
{
    const std::string_view full(name);
    // Expat joins namespace URI and local name with the separator; a local name cannot contain a
    // space, so the last one is the boundary.
    const std::size_t at = full.rfind(kNamespaceSeparator);
    return at == std::string_view::npos ? full : full.substr(at + 1);
}

}  // namespace

void XmlStream::Free::operator()(XML_ParserStruct* parser) const
{
    XML_ParserFree(parser);
}

const char* XmlAttributes::Find(std::string_view localName) const
{
    // Names and values alternate up to a null, hence the step of two; the first match wins if
    // namespaces share a local name.
    for (const char** a = attributes_; a != nullptr && *a != nullptr; a += 2)
        if (LocalName(a[0]) == localName) return a[1];
    return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler) : parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)), handler_(handler)
{
    if (!parser_) {
        problem_ = Problem::Malformed;  // no memory for a parser
        return;
    }
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &XmlStream::OnStart, &XmlStream::OnEnd);
    XML_SetCharacterDataHandler(parser_.get(), &XmlStream::OnText);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &XmlStream::OnDoctype);
    XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
}

void XmlStream::Stop(Problem problem)
{
    if (problem_ == Problem::None) problem_ = problem;
    // XML_FALSE makes the stop final. Expat may still deliver a callback afterwards, so each
    // handler callback checks problem_ first.
    XML_StopParser(parser_.get(), XML_FALSE);
}

void XmlStream::OnStart(void* self, const char* name, const char** attributes)
{
    auto* s = static_cast<XmlStream*>(self);
    if (s->problem_ != Problem::None) return;
    if (++s->depth_ > kMaxDepth) return s->Stop(Problem::TooDeep);
    if (!s->handler_.Start(LocalName(name), XmlAttributes(attributes))) s->Stop(Problem::Stopped);
}

void XmlStream::OnEnd(void* self, const char* name)
{
    auto* s = static_cast<XmlStream*>(self);
    if (s->problem_ != Problem::None) return;
    --s->depth_;
    if (!s->handler_.End(LocalName(name))) s->Stop(Problem::Stopped);
}

void XmlStream::OnText(void* self, const char* text, int length)
{
    auto* s = static_cast<XmlStream*>(self);
    if (s->problem_ != Problem::None) return;
    if (!s->handler_.Text(std::string_view(text, static_cast<std::size_t>(length)))) s->Stop(Problem::Stopped);
}

void XmlStream::OnDoctype(void* self, const char*, const char*, const char*, int)
{
    static_cast<XmlStream*>(self)->Stop(Problem::Doctype);
}

bool XmlStream::Parse(const char* data, std::size_t size, bool last)
{
    if (problem_ != Problem::None) return false;
    // With last set, an empty chunk still makes one call, which lets expat detect a truncated
    // document.
    while (size > 0 || last) {
        // Expat takes an int length: 2147483648 bytes go as 1073741823, 1073741823 and 2, and only
        // the last may be final.
        const std::size_t piece = std::min<std::size_t>(size, std::numeric_limits<int>::max() / 2);
        const bool final = last && piece == size;
        if (XML_Parse(parser_.get(), data, static_cast<int>(piece), final ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            if (problem_ == Problem::None) problem_ = Problem::Malformed;
            return false;
        }
        data += piece;
        size -= piece;
        if (final) break;
    }
    return true;
}

bool XmlStream::Feed(std::string_view chunk)
{
    return Parse(chunk.data(), chunk.size(), false);
}

bool XmlStream::Finish()
{
    return Parse(nullptr, 0, true);
}

std::string XmlStream::Reason() const
{
    if (!parser_) return "not enough memory";
    // After Stop this text only says that parsing was aborted; the cause is in problem_.
    return XML_ErrorString(XML_GetErrorCode(parser_.get()));
}

std::int64_t XmlStream::Line() const
{
    if (!parser_) return 0;
    return static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser_.get()));
}

}  // namespace cx7::project
