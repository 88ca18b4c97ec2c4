#pragma once
// A dictionary that keeps its keys in the order they were first added and compares them
// exactly (letter case included), as the scripting runtime's Dictionary does by default.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace steps {

template <typename Record>
class 有序字典 {
 public:
  using Entry = std::pair<std::string, Record>;

  // The entries in the order their keys were first added.
  class Entries {
   public:
    class Iterator {
     public:
      Iterator(const 有序字典* dictionary, std::size_t i) : dictionary_(dictionary), i_(i) {}
      const Entry& operator*() const { return dictionary_->at(i_); }
      const Entry* operator->() const { return &dictionary_->at(i_); }
      Iterator& operator++() {
        ++i_;
        return *this;
      }
      bool operator==(const Iterator& other) const { return i_ == other.i_; }

     private:
      const 有序字典* dictionary_;
      std::size_t i_;
    };
    explicit Entries(const 有序字典& dictionary) : dictionary_(&dictionary) {}
    Iterator begin() const { return {dictionary_, 0}; }
    Iterator end() const { return {dictionary_, dictionary_->count_}; }
    std::size_t size() const { return dictionary_->count_; }
    const Entry& operator[](std::size_t i) const { return dictionary_->at(i); }

   private:
    const 有序字典* dictionary_;
  };

  有序字典() = default;
  // The index points into the entries.
  有序字典(const 有序字典&) = delete;
  有序字典& operator=(const 有序字典&) = delete;
  有序字典(有序字典&&) = default;
  有序字典& operator=(有序字典&&) = default;

  std::size_t Count() const { return count_; }
  bool Exists(const std::string& key) const { return index_.count(key) != 0; }
  Record& Item(const std::string& key) { return slot(index_.at(key)).second; }
  void Add(const std::string& key, Record record) {
    if (count_ % kChunkEntries == 0) chunks_.push_back(std::make_unique<Chunk>());
    Entry& entry = slot(count_);
    entry.first = key;
    entry.second = std::move(record);
    index_.emplace(entry.first, count_);
    ++count_;
  }
  Entries entries() const { return Entries(*this); }

 private:
  // Entries in chunks that never move: a growing dictionary neither copies its entries nor
  // holds twice their room, and the index refers to the keys where they stand. A chunk is
  // large enough to come in whole pages rather than among small blocks.
  static constexpr std::size_t kChunkEntries = 256;
  using Chunk = std::array<Entry, kChunkEntries>;
  Entry& slot(std::size_t i) { return (*chunks_[i / kChunkEntries])[i % kChunkEntries]; }
  const Entry& at(std::size_t i) const { return (*chunks_[i / kChunkEntries])[i % kChunkEntries]; }

  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::size_t count_ = 0;
  std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace steps
