/*
 * Builds a JSON document with every kind of value and compares it with the whole expected text.
 * The expected text shows two-space indents, one member per line, empty containers kept on one
 * line and a newline at the end. Quotes, backslashes and control bytes are escaped, and
 * Windows-1252 text comes out as UTF-8.
 */
#include "cli/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, NestingEscapesAndWindows1252TextsAsUtf8) {
    cli::Json j;
    j.beginObject().field("nome", "PIN\"ZE\\").field("n", 3).field("vero", true);
    j.key("vuoto").beginArray().endArray();
    j.key("oggetto").beginObject().endObject();
    j.key("testi").texts({"perch\xe9", "a\tb\r\n", std::string("\x01", 1)});
    j.key("percorso").text("/tmp/\xe8");
    j.key("niente").null().endObject();
    EXPECT_EQ(j.str(), "{\n"
                       "  \"nome\": \"PIN\\\"ZE\\\\\",\n"
                       "  \"n\": 3,\n"
                       "  \"vero\": true,\n"
                       "  \"vuoto\": [],\n"
                       "  \"oggetto\": {},\n"
                       "  \"testi\": [\n"
                       "    \"perch\xc3\xa9\",\n"
                       "    \"a\\tb\\r\\n\",\n"
                       "    \"\\u0001\"\n"
                       "  ],\n"
                       "  \"percorso\": \"/tmp/\xc3\xa8\",\n"
                       "  \"niente\": null\n"
                       "}\n");
}

} // namespace
