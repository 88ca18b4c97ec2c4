// The memory under the cells: the cell store, its arena and the shared text pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/spreadsheet/model/cell_store.h"
#include "platform/spreadsheet/model/detail/cell_arena.h"
#include "platform/spreadsheet/model/workbook_model.h"
#include "platform/spreadsheet/types/cell_value.h"
#include "platform/spreadsheet/types/detail/text_storage.h"

namespace spreadsheet {
namespace {

// Blocks of every size class and across chunk boundaries never overlap, are as large as
// asked, and come back for reuse after being freed.
TEST(CellArena, BlocksOfAllSizesHoldTheirBytesApart) {
  detail::CellArena arena;
  struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Block> blocks;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> small(1, 400), large(1, 400000);
  for (int i = 0; i < 6000; ++i) {
    const std::size_t size = i % 50 == 0 ? large(random) : small(random);
    auto* p = static_cast<unsigned char*>(arena.allocate(size));
    const auto fill = static_cast<unsigned char>(i);
    std::memset(p, fill, size);
    blocks.push_back({p, size, fill});
    if (i % 3 == 0) {  // free an older block, whose memory the next ones may reuse
      Block& old = blocks[blocks.size() / 2];
      if (old.p) {
        arena.deallocate(old.p, old.size);
        old.p = nullptr;
      }
    }
  }
  for (const Block& b : blocks) {
    if (!b.p) continue;
    for (std::size_t k = 0; k < b.size; ++k) ASSERT_EQ(b.p[k], b.fill) << "block of " << b.size;
  }
  for (const Block& b : blocks) {
    if (b.p) arena.deallocate(b.p, b.size);
  }
}

// Random stores, replacements, erasures and row and column moves give the same cells as a
// plain map of positions, including cells pushed past the grid's edge.
TEST(CellStore, AgreesWithAMapOfPositionsUnderRandomEdits) {
  constexpr int kMaxRows = 60, kMaxCols = 20;
  CellStore store;
  std::map<std::pair<int, int>, std::string> expected;
  std::mt19937 random(11);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
  for (int step = 0; step < 4000; ++step) {
    const int what = pick(20), row = pick(kMaxRows), col = pick(kMaxCols);
    const int count = pick(3);
    if (what <= 12) {
      const std::string text = std::to_string(step);
      if (what <= 6) {
        store.store(row, col, CellValue::text(text), 0);
      } else {
        store.put(row, col, Cell{CellValue::text(text), 0});
      }
      expected[{row, col}] = text;
    } else if (what <= 15) {
      store.erase(row, col);
      expected.erase({row, col});
    } else if (what == 20) {
      store = CellStore(store);  // a copy carries the same cells
    } else {
      std::map<std::pair<int, int>, std::string> moved;
      for (const auto& [at, text] : expected) {
        auto [r, c] = at;
        int& p = what <= 17 ? r : c;
        const int limit = what <= 17 ? kMaxRows : kMaxCols;
        const int first = what <= 17 ? row : col;
        if (p >= first && what % 2 == 0) p += count;                     // insert
        if (p >= first && what % 2 == 1 && p < first + count) continue;  // deleted
        if (p >= first + count && what % 2 == 1) p -= count;
        if (p <= limit) moved[{r, c}] = text;
      }
      expected.swap(moved);
      if (what == 16) store.insertRows(row, count, kMaxRows);
      if (what == 17) store.deleteRows(row, count);
      if (what == 18) store.insertColumns(col, count, kMaxCols);
      if (what == 19) store.deleteColumns(col, count);
    }
  }
  std::map<std::pair<int, int>, std::string> stored;
  for (int r = 1; r <= store.rowCount(); ++r) {
    int previous = 0;
    for (const CellStore::Entry& e : store.row(r)) {
      EXPECT_LT(previous, e.col) << "row " << r << " out of column order";
      previous = e.col;
      stored[{r, e.col}] = std::string(e.cell.value.asText());
    }
  }
  EXPECT_EQ(stored, expected);
  EXPECT_LE(store.rowCount(), kMaxRows);
}

TEST(TextPool, TextsOutliveTheBuilderAndTheirNeighbours) {
  std::vector<CellValue> kept;
  {
    detail::TextPoolBuilder builder;
    std::vector<CellValue> all;
    for (int i = 0; i < 20000; ++i) all.push_back(builder.add("商品" + std::to_string(i)));
    all.push_back(builder.add(std::string(300000, 'x')));  // too long to pool
    all.push_back(builder.add(""));
    kept = {all[0], all[12345], all[19999], all[20000], all[20001]};
  }
  EXPECT_EQ(kept[0].asText(), "商品0");
  EXPECT_EQ(kept[1].asText(), "商品12345");
  EXPECT_EQ(std::string(kept[2].asCText()), "商品19999");
  EXPECT_EQ(kept[3].asText().size(), 300000u);
  EXPECT_TRUE(kept[4].isText() && kept[4].asText().empty());
  CellValue copy = kept[1];
  kept.clear();
  EXPECT_EQ(copy, CellValue::text("商品12345"));
}

// Whatever size a string table declares, from none to far beyond its texts, the pools it
// picks (on the heap, and from 2 MiB in huge pages) keep every text past the builder and
// free themselves with the last text.
TEST(TextPool, DeclaredSizePicksPoolsThatKeepEveryText) {
  constexpr int kTexts = 150'000;  // about 4 MB of texts: more than one of the largest pools
  for (const std::size_t declared :
       {std::size_t{0}, std::size_t{1}, std::size_t{3'000}, std::size_t{40'000},
        std::size_t{1} << 20, std::size_t{3} << 20, SIZE_MAX}) {
    std::vector<CellValue> kept;
    {
      detail::TextPoolBuilder builder(declared);
      for (int i = 0; i < kTexts; ++i) {
        CellValue value = builder.add("货号" + std::to_string(i));
        if (i % 997 == 0 || i == kTexts - 1) kept.push_back(value);
      }
      kept.push_back(builder.add(std::string(200'000, 'y')));  // too long to pool
    }
    for (std::size_t k = 0; k + 2 < kept.size(); ++k) {
      ASSERT_EQ(kept[k].asText(), "货号" + std::to_string(k * 997)) << "declared " << declared;
    }
    EXPECT_EQ(kept[kept.size() - 2].asText(), "货号" + std::to_string(kTexts - 1));
    EXPECT_EQ(kept.back().asText().size(), 200'000u);
  }
  // A small table's pool is small: a text larger than it goes on its own, the next pool holds
  // what follows.
  std::vector<CellValue> kept;
  {
    detail::TextPoolBuilder builder(100);
    kept.push_back(builder.add("短"));
    kept.push_back(builder.add(std::string(5'000, 'z')));
    kept.push_back(builder.add("之后"));
  }
  EXPECT_EQ(kept[0].asText(), "短");
  EXPECT_EQ(kept[1].asText(), std::string(5'000, 'z'));
  EXPECT_EQ(kept[2].asText(), "之后");
}

// Texts of every length around the pools' capacities (16 KiB up to 2 MiB) keep their
// characters and leave their neighbours alone, whichever text opens a pool.
TEST(TextPool, TextsLongerThanTheNextPoolKeepTheirCharacters) {
  for (const std::size_t expectedBytes : {std::size_t{0}, std::size_t{8} << 20})
    for (const std::size_t length :
         {16'000u, 16'384u, 20'000u, 65'400u, 70'000u, 130'000u, 131'064u}) {
      std::vector<CellValue> values;
      std::vector<std::string> expected;
      {
        detail::TextPoolBuilder builder(expectedBytes);
        for (int i = 0; i < 3; ++i) {
          expected.push_back(std::string(length, static_cast<char>('a' + i)));
          values.push_back(builder.add(expected.back()));
          expected.push_back("短" + std::to_string(i));
          values.push_back(builder.add(expected.back()));
        }
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].asText(), expected[i]) << "length " << length << ", text " << i;
      }
    }
}

// A sheet moved, copied or assigned keeps its cells readable: rows always leave before the
// arena that holds them.
TEST(SheetModel, CellsSurviveMovesCopiesAndAssignment) {
  WorkbookModel book(FileFormat::Xlsx);
  SheetModel& sheet = book.addSheet("S");
  for (int r = 1; r <= 3000; ++r) {
    for (int c = 1; c <= 12; ++c) sheet.store(r, c, CellValue::text(std::to_string(r * c)), 0);
  }
  SheetModel copy = sheet;
  SheetModel moved = std::move(copy);
  SheetModel assigned("T", 10, 10);
  assigned.setValue(1, 1, CellValue::number(1));
  assigned = moved;
  moved = SheetModel("U", 10, 10);
  copy = std::move(assigned);
  EXPECT_EQ(copy.value(3000, 12).asText(), "36000");
  EXPECT_EQ(copy.value(17, 3).asText(), "51");
  copy.setValue(3001, 1, CellValue::text("new"));  // a copy fills rows of its own
  EXPECT_EQ(copy.value(3001, 1).asText(), "new");
  EXPECT_NE(copy.revision(), sheet.revision());
}

// A text value is a plain value: copies made and dropped on several threads at once leave
// the text alive for the copies that remain (the sanitizer builds see any early free).
TEST(CellValue, CopiesOnManyThreadsShareOneText) {
  std::vector<CellValue> pooled;
  {
    detail::TextPoolBuilder builder;
    for (int i = 0; i < 3; ++i) pooled.push_back(builder.add("货号" + std::to_string(i)));
  }
  const CellValue single = CellValue::text(std::string(20'000'000, 'x'));  // a long text
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50'000; ++i) {
        CellValue copy = pooled[i % 3];
        CellValue another = single;
        std::vector<CellValue> held(3, copy);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const CellValue kept = pooled[1];
  pooled.clear();
  EXPECT_EQ(kept.asText(), "货号1");
  EXPECT_EQ(single.asText().size(), 20'000'000u);
  EXPECT_EQ(std::string(kept.asCText()), "货号1");
}

}  // namespace
}  // namespace spreadsheet
