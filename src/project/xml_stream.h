// An XML part read as a stream of elements through expat, as workbooks need
// it: no document type declarations (so no entities to expand), a bounded
// depth, and a handler that sees local names (any namespace).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace cx7::project {

// An element's attributes as expat gives them: name, value, ..., nullptr.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** attributes) : attributes_(attributes) {}
    // The value of the attribute with this local name; nothing when absent.
    const char* Find(std::string_view localName) const;

private:
    const char** attributes_;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // false stops the reading; with Finished() true that is a success.
    virtual bool Start(std::string_view localName, const XmlAttributes& attributes) = 0;
    virtual bool End(std::string_view localName) = 0;
    virtual bool Text(std::string_view text) = 0;
    virtual bool Finished() const { return false; }
};

class XmlStream {
public:
    enum class Problem : std::uint8_t { None, Malformed, Doctype, TooDeep, Stopped };

    static constexpr int kMaxDepth = 100;

    explicit XmlStream(XmlHandler& handler);

    // false once the part is refused, malformed, or the handler stopped.
    bool Feed(std::string_view chunk);
    bool Finish();

    Problem GetProblem() const { return problem_; }
    std::string Reason() const;  // expat's words for a malformed part
    std::int64_t Line() const;

private:
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);
    void Stop(Problem problem);
    bool Parse(const char* data, std::size_t size, bool last);

    struct Free {
        void operator()(XML_ParserStruct* parser) const;
    };
    std::unique_ptr<XML_ParserStruct, Free> parser_;
    XmlHandler& handler_;
    Problem problem_ = Problem::None;
    int depth_ = 0;
};

}  // namespace cx7::project
