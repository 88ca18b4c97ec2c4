/*
 * Decodes HTML character references into UTF-8 in one pass. Plain runs up to the next '&' are
 * copied whole. Each '&' starts a name of at most eleven characters, which is read as a decimal or
 * hex numeric reference or looked up in a short table of named ones. When neither matches, a
 * literal '&' is written.
 */
#include "platform/spreadsheet/formats/import/html_entities.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet::import {
namespace {

constexpr std::array<std::pair<std::string_view, unsigned long>, 22> kNamed{{
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},     {"yen", 0xA5},     {"copy", 0xA9},    {"reg", 0xAE},     {"deg", 0xB0},
    {"plusmn", 0xB1},   {"middot", 0xB7},  {"times", 0xD7},   {"divide", 0xF7},  {"ndash", 0x2013},
    {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"hellip", 0x2026}, {"euro", 0x20AC},
}};

}  // namespace

std::string decodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '&') {
      const std::size_t next = text.find('&', i);
      const std::size_t end = next == std::string_view::npos ? text.size() : next;
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    const std::size_t semicolon = text.find(';', i);
    // The name stops at ';', '&', a space or '<', or eleven characters after the '&', so a stray
    // '&' never scans far.
    const std::size_t limit = std::min(text.size(), i + 12);
    std::size_t end = i + 1;
    while (end < limit && text[end] != ';' && text[end] != '&' && text[end] != ' ' &&
           text[end] != '<') {
      ++end;
    }
    const std::string_view name = text.substr(i + 1, end - i - 1);
    // The ';' is consumed only when it ends the name directly; "&amp" without it still decodes,
    // and the scan resumes at the character after the name.
    const bool terminated = end < text.size() && text[end] == ';' && end == semicolon;
    bool done = false;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      char* stop = nullptr;
      const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
      // All of the digits must parse: "&#12a;" and "&#x;" (no digits) both fail and stay as
      // written.
      if (!digits.empty() && stop && *stop == '\0') {
        appendUtf8(out, code);
        done = true;
      }
    } else {
      for (const auto& [entity, code] : kNamed) {
        if (entity == name) {
          appendUtf8(out, code);
          done = true;
          break;
        }
      }
    }
    if (done) {
      i = terminated ? end + 1 : end;
    } else {
      // On failure only the '&' is emitted; the name's characters are then copied as ordinary text
      // on the following turns.
      out += '&';
      ++i;
    }
  }
  return out;
}

}  // namespace spreadsheet::import
