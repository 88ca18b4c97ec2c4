#pragma once
// A dictionary that keeps its keys in the order they were first added and compares them
// exactly (letter case included), as the scripting runtime's Dictionary does by default.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace steps {

template <typename Record>
class 有序字典 {
 public:
  std::size_t Count() const { return entries_.size(); }
  bool Exists(const std::string& key) const { return index_.count(key) != 0; }
  Record& Item(const std::string& key) { return entries_[index_.at(key)].second; }
  void Add(const std::string& key, Record record) {
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(record));
  }
  // Entries in the order their keys were first added.
  const std::vector<std::pair<std::string, Record>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, Record>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace steps
