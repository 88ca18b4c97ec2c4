#pragma once
// Small helpers for reading Office Open XML with pugixml: names compared without their
// namespace prefix (writers differ in the prefixes they use), and the schema's booleans.

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <string_view>

namespace spreadsheet::xlsx {

inline std::string_view localName(const pugi::xml_node& node) {
  const char* name = node.name();
  const char* colon = std::strchr(name, ':');
  return colon ? std::string_view(colon + 1) : std::string_view(name);
}

inline std::string_view localName(const pugi::xml_attribute& attr) {
  const char* name = attr.name();
  const char* colon = std::strchr(name, ':');
  return colon ? std::string_view(colon + 1) : std::string_view(name);
}

inline pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && localName(c) == name) return c;
  }
  return {};
}

// An attribute by its local name ("r:id" and "id" both answer "id").
inline pugi::xml_attribute attribute(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    if (localName(a) == name) return a;
  }
  return {};
}

// xsd:boolean: "1"/"true" and "0"/"false"; `fallback` when absent.
inline bool boolAttribute(const pugi::xml_node& node, const char* name, bool fallback) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return fallback;
  const std::string_view v = a.value();
  return v == "1" || v == "true";
}

// Loops over the element children with a local name: for (auto n : elements(node, "row")).
template <typename F>
void forEachElement(const pugi::xml_node& node, std::string_view name, F&& f) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && localName(c) == name) f(c);
  }
}

}  // namespace spreadsheet::xlsx
