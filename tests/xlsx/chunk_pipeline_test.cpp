// Inflating on a second thread: chunks arrive whole and in order, and a failure on either
// side ends both and reaches the caller.
#include "platform/spreadsheet/formats/xlsx/chunk_pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace spreadsheet::xlsx {
namespace {

constexpr std::size_t kChunk = 7;

// Produces "0123456789" `rounds` times in pieces of up to kChunk bytes, then ends (or fails).
struct Source {
  std::string text;
  std::size_t at = 0;
  bool failAtEnd = false;
  std::size_t operator()(char* buffer) {
    if (at == text.size() && failAtEnd) throw std::runtime_error("数据已损坏");
    const std::size_t n = std::min(kChunk, text.size() - at);
    std::memcpy(buffer, text.data() + at, n);
    at += n;
    return n;
  }
};

std::string digits(int rounds) {
  std::string out;
  for (int i = 0; i < rounds; ++i) out += "0123456789";
  return out;
}

TEST(ChunkPipeline, DeliversEveryByteInOrder) {
  for (const int rounds : {0, 1, 3, 1000}) {
    Source source{digits(rounds)};
    std::string received;
    pipelineChunks(kChunk, std::ref(source), [&](std::string_view c) { received.append(c); });
    EXPECT_EQ(received, source.text) << rounds;
  }
}

TEST(ChunkPipeline, AProducerFailureArrivesAfterTheChunksBeforeIt) {
  Source source{digits(50), 0, true};
  std::string received;
  EXPECT_THROW(
      pipelineChunks(kChunk, std::ref(source), [&](std::string_view c) { received.append(c); }),
      std::runtime_error);
  EXPECT_EQ(received, source.text);
}

TEST(ChunkPipeline, AConsumerFailureStopsTheProducer) {
  Source source{digits(100000)};
  int calls = 0;
  EXPECT_THROW(pipelineChunks(kChunk, std::ref(source),
                              [&](std::string_view) {
                                if (++calls == 3) throw std::logic_error("stop");
                              }),
               std::logic_error);
  EXPECT_LT(source.at, source.text.size());  // it did not inflate the rest
}

}  // namespace
}  // namespace spreadsheet::xlsx
