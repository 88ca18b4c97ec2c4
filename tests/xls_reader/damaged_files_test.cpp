// Damaged, truncated, encrypted and foreign files end in a clear error that names the file,
// never in a crash, a hang or garbage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "fixture_files.h"
#include "platform/error.h"
#include "platform/spreadsheet/formats/xls/biff_reader_budget.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "read_outcome.h"
#include "workbook_stream_probe.h"

namespace spreadsheet {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using xls_reader_test::fixtureBytes;
using xls_reader_test::inMemoryOutcome;
using xls_reader_test::shortened;
using xls_reader_test::windowedOutcome;
using xls_reader_test::WorkbookStreamProbe;

using Bytes = std::vector<std::uint8_t>;

// These are record type numbers that the probe uses to find a record in the Workbook stream.
constexpr std::uint16_t kBof = 0x0809, kCodepage = 0x0042, kBoundSheet = 0x0085, kSst = 0x00FC,
                        kLabelSst = 0x00FD, kMulRk = 0x00BD, kMergedCells = 0x00E5;
// This value ends a sector chain in the file allocation table.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

// Each case has a name for the trace, an edit applied to a fresh copy of the fixture, and a phrase
// that the error description must contain.
struct DamageCase {
  const char* name;
  // The edit gets the raw bytes for header and size changes, and a probe over those same bytes
  // that finds sectors, directory entries and records, so each edit lands in the right place
  // whatever the fixture's layout.
  std::function<void(Bytes&, WorkbookStreamProbe&)> damage;
  const char* cause;  // expected in the description
};

// Each case edits either the compound file structure (header, allocation table, directory) or the
// records of the Workbook stream. put32 positions count from the file start and putStream
// positions from the stream start. A position found by record() is the record's type field, so +2
// is its length and +4 its first data byte.
const DamageCase kCases[] = {
    {"signature", [](Bytes& b, auto&) { b[3] ^= 0xFF; }, "不是有效的 Excel 文件"},
    {"byte order mark", [](Bytes& b, auto&) { b[0x1C] = 0; }, "字节序"},
    {"sector size", [](Bytes& b, auto&) { b[0x1E] = 20; }, "扇区大小"},
    {"FAT sector count", [](Bytes&, auto& p) { p.put32(0x2C, 0x10000000); }, "分配表扇区数"},
    {"FAT sector number past the end", [](Bytes&, auto& p) { p.put32(0x4C, 0x00FFFFFF); },
     "分配表扇区编号"},
    {"directory start past the end", [](Bytes&, auto& p) { p.put32(0x30, 0x00FFFFFF); },
     "目录的扇区链"},
    {"FAT chain loop",
     [](Bytes&, auto& p) {
       // The stream's chain runs start, second, third sector. Pointing the third sector's entry
       // back at the second makes the chain cycle without ever reaching its end.
       const std::uint32_t second = p.next(p.streamStart());
       p.put32(p.fatEntry(p.next(second)), second);
     },
     "循环"},
    {"FAT chain ends early",
     [](Bytes&, auto& p) { p.put32(p.fatEntry(p.streamStart()), kEndOfChain); }, "过短"},
    {"FAT entry past the end",
     [](Bytes&, auto& p) { p.put32(p.fatEntry(p.streamStart()), 0x00ABCDEF); }, "无效"},
    {"stream size past the end",
     [](Bytes&, auto& p) { p.put32(p.directoryEntry(u"Workbook") + 120, 0x7FFFFFF0); },
     "大小超出文件"},
    {"directory tree loop",
     [](Bytes&, auto& p) {
       // The root's first child, an unused entry, points back to itself.
       const std::size_t entry = p.directoryEntry(u"");
       p.put32(entry + 68, p.directoryId(entry));
       // The order matters: the entry gets its self-link first, then the root's child field points
       // at it, so the tree walk reaches the loop.
       p.put32(p.directoryEntry(u"Root Entry") + 76, p.directoryId(entry));
     },
     "目录树循环"},
    {"directory tree child out of range",
     [](Bytes&, auto& p) { p.put32(p.directoryEntry(u"Root Entry") + 76, 5000); }, "项编号"},
    {"file cut in half", [](Bytes& b, auto&) { b.resize(b.size() / 2); }, "文件已损坏"},
    {"header cut", [](Bytes& b, auto&) { b.resize(100); }, "文件头不完整"},
    {"record length past the stream", [](Bytes&, auto& p) { p.putStream16(2, 0xFFFF); },
     "记录长度超出"},
    {"BIFF version", [](Bytes&, auto& p) { p.putStream16(4, 0x0400); }, "不支持的 Excel 文件版本"},
    {"sheet offset past the stream",
     [](Bytes&, auto& p) { p.putStream32(p.record(kBoundSheet) + 4, 0x7FFFFFFF); }, "位置超出"},
    {"sheet offset into the middle of a record",
     [](Bytes&, auto& p) {
       const std::size_t at = p.record(kBoundSheet) + 4;
       // This rebuilds the stored 32-bit offset from its two 16-bit halves and sets bit 1. For
       // example, 0x1234 becomes 0x1236, two bytes into the record found there.
       p.putStream32(at, p.stream16(at) | p.stream16(at + 2) << 16 | 2);
     },
     "不是工作表的开头"},
    {"shared string count far too high",
     [](Bytes&, auto& p) { p.putStream32(p.record(kSst) + 8, 0x7FFFFFFF); }, "计数超出"},
    {"shared string count one too high",
     [](Bytes&, auto& p) {
       const std::size_t at = p.record(kSst) + 8;
       // The second count of the table is raised by one, so the table holds one string fewer than
       // it claims.
       p.putStream32(at, (p.stream16(at) | p.stream16(at + 2) << 16) + 1);
     },
     "字符串"},
    {"shared string count one too low",
     [](Bytes&, auto& p) {
       const std::size_t at = p.record(kSst) + 8;
       // With the count lowered by one, the expected cause is the same phrase as for a cell's
       // index beyond the table.
       p.putStream32(at, (p.stream16(at) | p.stream16(at + 2) << 16) - 1);
     },
     "超出字符串表"},
    {"string length too long", [](Bytes&, auto& p) { p.putStream16(p.record(kSst) + 12, 0xFFF0); },
     "字符串"},
    {"shared string index out of range",
     [](Bytes&, auto& p) { p.putStream32(p.record(kLabelSst) + 10, 0x00FFFFFF); }, "超出字符串表"},
    {"column beyond the grid", [](Bytes&, auto& p) { p.putStream16(p.record(kLabelSst) + 6, 300); },
     "列号"},
    {"multiple-number record with a wrong column range",
     [](Bytes&, auto& p) { p.putStream16(p.record(kMulRk) + 6, 200); }, "列范围"},
    {"merge of the whole grid",
     [](Bytes&, auto& p) {
       const std::size_t range = p.record(kMergedCells) + 6;  // the first range
       // Both far ends of the first range are set to their largest values, so it spans the whole
       // grid.
       p.putStream16(range + 2, 0xFFFF);
       p.putStream16(range + 6, 0x00FF);
     },
     "合并的单元格过多"},
    {"record shorter than its fields",
     [](Bytes&, auto& p) {
       // A LABELSST of 10 bytes shrunk to 2: the next record header follows inside it.
       p.putStream16(p.record(kLabelSst) + 2, 2);
     },
     "文件已损坏"},
};

// Each case starts from an unchanged copy, so damages never add up. The read must throw
// platform::Error with the application-defined number and a description that starts with the file
// name and holds the cause. The windowed read must then give exactly that description.
TEST(XlsReaderDamagedFiles, EachDamageGivesAClearError) {
  const Bytes original = fixtureBytes("xlwt_styles.xls");
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = original;
    WorkbookStreamProbe probe(bytes);
    c.damage(bytes, probe);
    try {
      xls::readXls(bytes, "盘点报表-盘点差异.xls");
      // ADD_FAILURE rather than FAIL keeps the loop going, so one case that reads cleanly doesn't
      // hide the others.
      ADD_FAILURE() << "read without error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::error_number::kApplicationDefined);
      EXPECT_THAT(e.description(), StartsWith("无法打开文件 盘点报表-盘点差异.xls："));
      EXPECT_THAT(e.description(), HasSubstr(c.cause));
      // Read as a file is, through a small window, the damage is found the same way.
      EXPECT_EQ(windowedOutcome(bytes, "盘点报表-盘点差异.xls", 512), "error: " + e.description());
    }
  }
}

// This needs a fixture with more FAT sectors than the header lists, so the rest are found through
// the DIFAT chain.
TEST(XlsReaderDamagedFiles, MissingDifatSectorGivesAClearError) {
  Bytes bytes = fixtureBytes("handmade_difat.xls");
  WorkbookStreamProbe::put32(bytes, 0x48, 0);  // no DIFAT sector for the 110th FAT sector
  try {
    xls::readXls(bytes, "a.xls");
    FAIL() << "read without error";
  } catch (const platform::Error& e) {
    EXPECT_THAT(e.description(), HasSubstr("扩展分配表链"));
  }
}

TEST(XlsReaderDamagedFiles, EncryptedWorkbookSaysSo) {
  Bytes bytes = fixtureBytes("xlwt_styles.xls");
  WorkbookStreamProbe probe(bytes);
  // A FILEPASS record where the CODEPAGE record stood, as in a password-protected workbook.
  probe.putStream16(probe.record(kCodepage), 0x002F);
  try {
    xls::readXls(bytes, "差异处理单.xls");
    FAIL() << "read without error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.description(),
              "无法打开文件 差异处理单.xls：文件已加密，请先在 Excel 中取消密码保护");
  }
}

TEST(XlsReaderDamagedFiles, ForeignContentIsNotAnExcelFile) {
  // Empty input, a ZIP signature, HTML text and 4096 zero bytes must all give the same message.
  const std::vector<Bytes> foreign = {
      {},
      {'P', 'K', 3, 4, 0, 0, 0, 0},
      {'<', 'h', 't', 'm', 'l', '>'},
      Bytes(4096, 0),
  };
  for (const Bytes& bytes : foreign) {
    try {
      xls::readXls(bytes, "a.xls");
      ADD_FAILURE() << "read without error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.description(), "无法打开文件 a.xls：不是有效的 Excel 文件");
    }
  }
}

// Flips and cuts bytes of valid files at many places: every read either succeeds or throws
// platform::Error, in memory and through a window alike. Run under AddressSanitizer this
// also shows nothing is read out of bounds.
TEST(XlsReaderDamagedFiles, RandomFlipsAndCutsNeverCrash) {
  // The fixtures include both BIFF8 and BIFF5 files from several writers, so the damage reaches
  // different record layouts.
  for (const char* name : {"xlwt_styles.xls", "lo_biff8.xls", "gnumeric_biff5.xls",
                           "handmade_biff5_gbk.xls", "xlwt_page_setup.xls", "lo_page_setup.xls"}) {
    SCOPED_TRACE(name);
    const Bytes original = fixtureBytes(name);
    // A fixed seed gives the same damaged bytes on every run, so a failure can be replayed from
    // its round number.
    std::mt19937 random(20261213);
    // This needs a non-empty fixture. Positions run from 0 to size - 1, so a cut always keeps
    // fewer bytes than the original.
    std::uniform_int_distribution<std::size_t> position(0, original.size() - 1);
    // Starting at 1 means every XOR changes the byte.
    std::uniform_int_distribution<int> value(1, 255);
    int failures = 0, successes = 0;
    for (int round = 0; round < 400; ++round) {
      Bytes bytes = original;
      // Every eighth round (7, 15, ...) truncates the file. The other rounds flip one to three
      // bytes, cycling with round % 3.
      if (round % 8 == 7) {
        bytes.resize(position(random));
      } else {
        for (int flips = 1 + round % 3; flips > 0; --flips) {
          bytes[position(random)] ^= static_cast<std::uint8_t>(value(random));
        }
      }
      const std::string outcome = inMemoryOutcome(bytes, name);
      if (outcome.starts_with("error: ")) {
        EXPECT_THAT(outcome, StartsWith(std::string("error: 无法打开文件 ") + name + "："));
        ++failures;
      } else {
        ++successes;
      }
      // Read as a file is, through a small window, it comes to the same.
      const std::string windowed = windowedOutcome(bytes, name, 700);
      // Outcomes are compared as strings, so the windowed read must fail with the same description
      // or give the same result text as the in-memory read.
      EXPECT_TRUE(windowed == outcome)
          << "round " << round << ": " << shortened(windowed) << " against " << shortened(outcome);
    }
    // Requiring both counts above zero shows that the damage neither always breaks the file nor
    // always misses what the reader checks.
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
  }
}

}  // namespace
}  // namespace spreadsheet
