#pragma once
// A dictionary that keeps its keys in the order they were first added and compares them
// exactly (letter case included), as the scripting runtime's Dictionary does by default.

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace steps {

template <typename Record>
class 有序字典 {
 public:
  有序字典() = default;
  // The index points into the entries.
  有序字典(const 有序字典&) = delete;
  有序字典& operator=(const 有序字典&) = delete;
  有序字典(有序字典&&) = default;
  有序字典& operator=(有序字典&&) = default;

  std::size_t Count() const { return entries_.size(); }
  bool Exists(const std::string& key) const { return index_.count(key) != 0; }
  Record& Item(const std::string& key) { return entries_[index_.at(key)].second; }
  void Add(const std::string& key, Record record) {
    entries_.emplace_back(key, std::move(record));
    index_.emplace(entries_.back().first, entries_.size() - 1);
  }
  // Entries in the order their keys were first added.
  const std::deque<std::pair<std::string, Record>>& entries() const { return entries_; }

 private:
  // A deque, so a growing dictionary never copies its entries nor holds twice their room,
  // and the index can refer to the keys where they stand.
  std::deque<std::pair<std::string, Record>> entries_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace steps
