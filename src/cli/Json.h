#pragma once
// A small JSON writer: the command line's documents are written by the core without any library.
// Texts come in as the program keeps them (Windows-1252, paths included) and go out as UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class Json {
public:
    Json& beginObject();
    Json& endObject();
    Json& beginArray();
    Json& endArray();
    // The name of the next member of the object being written (plain ASCII).
    Json& key(std::string_view name);

    Json& text(std::string_view cp1252);
    Json& number(long long value);
    Json& boolean(bool value);
    Json& null();

    Json& field(std::string_view name, std::string_view cp1252) { return key(name).text(cp1252); }
    Json& field(std::string_view name, const char* cp1252) { return key(name).text(cp1252); }
    Json& field(std::string_view name, long long value) { return key(name).number(value); }
    Json& field(std::string_view name, int value) { return key(name).number(value); }
    Json& field(std::string_view name, size_t value) {
        return key(name).number(static_cast<long long>(value));
    }
    Json& field(std::string_view name, bool value) { return key(name).boolean(value); }
    Json& texts(const std::vector<std::string>& cp1252);

    // The document, indented, with a final line end.
    std::string str() const { return out_ + "\n"; }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void quoted(std::string_view utf8);

    std::string out_;
    std::vector<bool> empty_; // per open container: nothing written in it yet
    bool afterKey_ = false;
};

} // namespace cli
