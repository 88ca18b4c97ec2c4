// The memory under the cells: the sheet's arena and the shared text pools.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/cell_arena.h"
#include "platform/spreadsheet/model/cell_value.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet {
namespace {

// Blocks of every size class and across chunk boundaries never overlap, are as large as
// asked, and come back for reuse after being freed.
TEST(CellArena, BlocksOfAllSizesHoldTheirBytesApart) {
  CellArena arena;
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

TEST(TextPool, TextsOutliveTheBuilderAndTheirNeighbours) {
  std::vector<CellValue> kept;
  {
    TextPoolBuilder builder;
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

}  // namespace
}  // namespace spreadsheet
